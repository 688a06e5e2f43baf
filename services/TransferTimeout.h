#pragma once

// How long a request to the callbook or to the update server may take in all, from sending it to
// the last byte of the answer, in milliseconds: long enough for a slow line, short enough that a
// lookup or a check never seems to hang, however slowly the server sends.
inline constexpr int defaultRequestTimeoutMs = 15000;
