/*
 * Tests the blackjack rules used for church training: hand totals, how cards print, how a settled
 * hand updates the series tallies, when the priest questions a move, and whole hands played from
 * scripted input. Each interactive test runs its code inside a Scene that supplies the typed
 * answers and a queue of dice draws and records everything printed. The tallies persist between
 * calls, so every case first calls StartSeries (directly or through NewSeries). Some cases then
 * seed the tallies with CountHands, which lets a test show that settling a hand adds to the
 * tallies rather than overwriting them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adventure/blackjack.h"
#include "adventure/cards.h"
#include "adventure/priest_advice.h"
#include "adventure/tallies.h"
#include "tests/adventure_fixtures.h"
#include "tests/rig.h"

namespace {

// Card values as the hand code stores them: ace 1, faces 11 to 13, pips at face value.
const int32_t A = 1, J = 11, Q = 12, K = 13;

// Total, Show: the total or the printed form of a hand of these cards.
int32_t Total(const std::vector<int32_t>& cards) {
    // Unused slots stay 0, and a zero slot adds nothing: the empty case totals 0 and prints as a
    // bare newline.
    Hand hand(HAND_SLOTS, 0);
    // Precondition: at most HAND_SLOTS cards, since the hand has exactly that many slots.
    for (size_t i = 0; i < cards.size(); ++i) hand[static_cast<int32_t>(i)] = cards[i];
    return HandTotal(hand);
}
void Show(const std::vector<int32_t>& cards) {
    Hand hand(HAND_SLOTS, 0);
    for (size_t i = 0; i < cards.size(); ++i) hand[static_cast<int32_t>(i)] = cards[i];
    PrintHand(hand);
}

// The draw that brings up a card.
Draw Card(int32_t card) { return {13, card - 1}; }

// Used by the played-out hands so that each case starts its tallies from zero, which the Result
// lines (1/0/0 and so on) rely on.
void NewSeries() { StartSeries(); }

// Aces are counted all-or-nothing. {A, A} gives 2, not 12. {A, 5, K} would be 11 + 5 + 10 = 26 as
// eleven, so every ace drops to one, giving 16. Faces count 10, so {J, Q} is 20. Without an ace
// nothing is reduced, so {K, 5, 7} stays a bust at 22.
TEST(AdventureBlackjack, AllAcesCountElevenUnlessThatBusts) {
    const struct {
        std::vector<int32_t> cards;
        int32_t total;
    } cases[] = {
        {{A, K}, 21},        {{A, A}, 2},         {{A, A, 9}, 11},  {{A, 5, K}, 16},
        {{J, Q}, 20},        {{K, 5, 7}, 22},     {{A, 9}, 20},     {{2, 3}, 5},
        {{}, 0},
    };
    for (const auto& c : cases) {
        // PrintToString names the failing hand in the message.
        EXPECT_EQ(Total(c.cards), c.total) << ::testing::PrintToString(c.cards);
    }
}

TEST(AdventureBlackjack, CardsPrintWithTheirLetters) {
    Scene scene;
    scene.Run([] {
        PrintCard(A);
        PrintCard(10);
        Show({A, 2, 10, J, Q, K});
        Show({});
    });
    // PrintCard adds no separator, so A then 10 read "A10". PrintHand follows each card with a
    // space and ends with a newline, and the empty hand adds only "\n".
    EXPECT_TRANSCRIPT(scene.Transcript(), "A10A 2 10 J Q K \n\n");
}

// Both bust counts as a draw. Any tie, whether at 21 or at 17, goes to the dealer. A dealer bust
// against a live player is a player win.
TEST(AdventureBlackjack, SettlingAHandCountsIt) {
    const struct {
        int32_t dealer, player;
        const char* line;
        int32_t playerWins, dealerWins, draws;
    } cases[] = {
        {23, 22, "You are both bust!", 0, 0, 1},  {22, 20, "Dealer busts, you win!", 1, 0, 0},
        {21, 22, "You bust, dealer wins!", 0, 1, 0}, {20, 18, "Dealer wins!", 0, 1, 0},
        {18, 20, "You Win!", 1, 0, 0},           {21, 21, "Tie, house wins.", 0, 1, 0},
        {17, 17, "Tie, house wins.", 0, 1, 0},
    };
    for (const auto& c : cases) {
        StartSeries();
        // Seeding 3/5/7 shows that SettleHand adds exactly one to exactly one tally.
        CountHands(3, 5, 7);
        Scene scene;
        scene.Run([&] { SettleHand(c.dealer, c.player); });
        EXPECT_TRANSCRIPT(scene.Transcript(), std::string(c.line) + "\n");
        const Tallies& tallies = SeriesTallies();
        EXPECT_EQ(tallies.playerWins, 3 + c.playerWins) << c.dealer << " against " << c.player;
        EXPECT_EQ(tallies.dealerWins, 5 + c.dealerWins) << c.dealer << " against " << c.player;
        EXPECT_EQ(tallies.draws, 7 + c.draws) << c.dealer << " against " << c.player;
    }
}

// The priest speaks only on a hit at 20 or more or a stand at 11 or less; 'y' or 'Y' is a hit and
// any other letter, such as 'x', is a stand. Answering yes keeps the move: 'y' stays 'y' and a
// stand 'n' becomes 'N'. Answering no reverses it: a hit 'Y' becomes 'n' and a stand 'x' becomes
// 'Y'. On 19, 12, or a hit on 11 nothing is printed and the answer is unchanged.
TEST(AdventureBlackjack, ThePriestQuestionsBoldHitsAndTimidStands) {
    const struct {
        int32_t total;
        char answer;
        const char* typed;
        std::string transcript;
        char move;  // what the player does in the end
    } cases[] = {
        {20, 'y', "y\n",
         "\"But sir, you have 20.\" (In british accent)\nAre you sure? (Y/N): "
         "You say, \"I like to live dangerously.\"\n[key-echo]",
         'y'},
        {21, 'Y', "n\n",
         "\"But sir, you have 21.\" (In british accent)\nAre you sure? (Y/N): "
         "You say, \"Sorry, my mistake.\"\n[key-echo]",
         'n'},
        {11, 'n', "Y\n",
         "\"But sir, you have 11.\" (In british accent)\nAre you sure? (Y/N): "
         "You say, \"I like to live dangerously.\"\n[key-echo]",
         'N'},
        {4, 'x', "n\n",
         "\"But sir, you have 4.\" (In british accent)\nAre you sure? (Y/N): "
         "You say, \"Sorry, my mistake.\"\n[key-echo]",
         'Y'},
        {19, 'y', "", "", 'y'},
        {11, 'Y', "", "", 'Y'},
        {12, 'n', "", "", 'n'},
        {20, 'n', "", "", 'n'},
    };
    for (const auto& c : cases) {
        char answer = c.answer;
        Scene scene(c.typed);
        scene.Run([&] { PriestAdvice(c.total, answer); });
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript);
        // PriestAdvice takes the answer by reference and rewrites it in place.
        EXPECT_EQ(answer, c.move) << c.answer << " on " << c.total;
    }
}

std::string DealerShows(const char* card) { return std::string("Dealer card showing: \n") + card + "\n\n"; }
std::string YouHave(const char* cards) { return std::string("You have: \n") + cards + "\n\n\n"; }
const std::string HIT = "Hit?(Y/N): ";

// Builds the end of a hand: both hands revealed with totals, a key wait, the settlement line, then
// the running tallies for the series.
std::string Result(const char* dealer, int32_t dealerTotal, const char* player, int32_t playerTotal,
                   const char* line, int32_t won, int32_t lost, int32_t drawn) {
    return "\nDealer has: \n" + std::string(dealer) + " \nTotal: " + std::to_string(dealerTotal) +
           "\n\nYou have: \n" + player + " \nTotal: " + std::to_string(playerTotal) + "\n\n[key-echo]" + line +
           "\n\nYour Victories: " + std::to_string(won) + "\nDealer Victories: " + std::to_string(lost) +
           "\nDraws: " + std::to_string(drawn) + "\n";
}

// The dice deal the player's two cards, then the dealer's two, then the player's hits, then the
// dealer's draws. Only the dealer's first card is shown. The dealer draws on 16 (10 6 takes a 5 or
// a J) and stands on 17, 18 and 19. The dealer still draws after the player busts. Standing on 21
// raises no question.
TEST(AdventureBlackjack, HandsPlayedOut) {
    const struct {
        const char* story;
        const char* typed;
        std::vector<Draw> dice;
        std::string transcript;
    } cases[] = {
        {"a bold hit on 20 reaches 21 and is asked again", "y\ny\nn\n",
         {Card(K), Card(Q), Card(10), Card(6), Card(A), Card(5)},
         DealerShows("10") + YouHave("K Q") + HIT +
             "\"But sir, you have 20.\" (In british accent)\nAre you sure? (Y/N): "
             "You say, \"I like to live dangerously.\"\n[key-echo]"
             "You have: \nK Q A \n\n" +
             HIT + Result("10 6 5", 21, "K Q A", 21, "Tie, house wins.", 0, 1, 0)},
        {"a hit on 21 taken back stands", "Y\nn\n",
         {Card(A), Card(K), Card(9), Card(9)},
         DealerShows("9") + YouHave("A K") + HIT +
             "\"But sir, you have 21.\" (In british accent)\nAre you sure? (Y/N): "
             "You say, \"Sorry, my mistake.\"\n[key-echo]" +
             Result("9 9", 18, "A K", 21, "You Win!", 1, 0, 0)},
        {"a stand on 5 insisted on stands", "n\ny\n",
         {Card(2), Card(3), Card(10), Card(8)},
         DealerShows("10") + YouHave("2 3") + HIT +
             "\"But sir, you have 5.\" (In british accent)\nAre you sure? (Y/N): "
             "You say, \"I like to live dangerously.\"\n[key-echo]" +
             Result("10 8", 18, "2 3", 5, "Dealer wins!", 0, 1, 0)},
        {"a stand on 11 taken back hits", "n\nn\nn\n",
         {Card(5), Card(6), Card(10), Card(9), Card(K)},
         DealerShows("10") + YouHave("5 6") + HIT +
             "\"But sir, you have 11.\" (In british accent)\nAre you sure? (Y/N): "
             "You say, \"Sorry, my mistake.\"\n[key-echo]"
             "You have: \n5 6 K \n\n" +
             HIT + Result("10 9", 19, "5 6 K", 21, "You Win!", 1, 0, 0)},
        {"a bust is not asked again and the dealer still draws", "y\n",
         {Card(10), Card(5), Card(10), Card(6), Card(K), Card(J)},
         DealerShows("10") + YouHave("10 5") + HIT + "You have: \n10 5 K \n\n" +
             Result("10 6 J", 26, "10 5 K", 25, "You are both bust!", 0, 0, 1)},
        {"a quiet stand on 17 against a dealer at 17", "n\n",
         {Card(Q), Card(7), Card(J), Card(7)},
         DealerShows("J") + YouHave("Q 7") + HIT + Result("J 7", 17, "Q 7", 17, "Tie, house wins.", 0, 1, 0)},
    };
    for (const auto& c : cases) {
        NewSeries();
        Scene scene(c.typed, c.dice);
        scene.Run([] { PlayHand(); });
        EXPECT_TRANSCRIPT(scene.Transcript(), c.transcript) << c.story;
        // Only the final newline is left unread, so each case asks exactly as many questions as it
        // answers.
        EXPECT_EQ(scene.RemainingInput(), "\n") << c.story;
    }
}

// Nineteen aces and a two make 21 with a full hand: the player is not asked
// for a twenty-first card.
TEST(AdventureBlackjack, AFullHandStands) {
    // The player's first two cards are aces and the dealer's 10 7 stands at 17, so the dice need
    // nothing beyond the player's hits.
    NewSeries();
    std::vector<Draw> dice = {Card(A), Card(A), Card(10), Card(7)};
    std::string typed, hand = "A A", hits;
    // Eighteen hits bring the hand to twenty cards: seventeen more aces, then a 2 as the twentieth
    // card, giving 19 + 2 = 21.
    for (int32_t card = 3; card <= 20; ++card) {
        const char* drawn = card < 20 ? "A" : "2";
        dice.push_back(Card(card < 20 ? A : 2));
        typed += "y\n";
        hand += std::string(" ") + drawn;
        // After each hit the growing hand is printed again.
        hits += HIT + "You have: \n" + hand + " \n\n";
    }
    // The extra "y\n" would answer a twenty-first Hit prompt; it is still unread at the end, which
    // shows no such prompt was given.
    Scene scene(typed + "y\n", dice);
    scene.Run([] { PlayHand(); });
    EXPECT_TRANSCRIPT(scene.Transcript(),
                      DealerShows("10") + YouHave("A A") + hits + Result("10 7", 17, hand.c_str(), 21, "You Win!", 1, 0, 0));
    EXPECT_EQ(scene.RemainingInput(), "\ny\n");
}

}  // namespace
