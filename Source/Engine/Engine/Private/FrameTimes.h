#pragma once

// Sets the frame globals the engine cannot measure headless to the figures a test set for this
// frame, or to 0.
void AdvanceUnmeasuredFrameTimes();
