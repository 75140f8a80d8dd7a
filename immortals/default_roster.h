#ifndef THALORIAN_IMMORTALS_DEFAULT_ROSTER_H
#define THALORIAN_IMMORTALS_DEFAULT_ROSTER_H

// BuildDefaultRoster: the eleven immortals a new adventure starts with.
void BuildDefaultRoster();

#endif
