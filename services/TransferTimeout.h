#pragma once

// How long a request to the callbook or to the update server may go without receiving a byte before
// it is given up, in milliseconds: long enough for a slow line, short enough that a lookup or a check
// never seems to hang.
inline constexpr int defaultTransferTimeoutMs = 15000;
