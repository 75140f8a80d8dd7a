#ifndef THALORIAN_ADVENTURE_STARTUP_H
#define THALORIAN_ADVENTURE_STARTUP_H

// RunThalorian: the whole adventure, from the roster to the last save; the
// program's exit status.
int RunThalorian();

#endif
