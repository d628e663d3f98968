#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "HttpModule.h"

// Ticks the HTTP module the way the host's frame loop does until Done() holds or the frame
// budget runs out. Returns whether Done() held.
inline bool TickHttpUntil(const std::function<bool()>& Done, int MaxFrames = 3000)
{
	for (int Frame = 0; Frame < MaxFrames; ++Frame)
	{
		if (Done())
		{
			return true;
		}
		FHttpModule::Get().Tick(0.005f);
		std::this_thread::sleep_for(std::chrono::milliseconds(5));
	}
	return Done();
}

// A few more frames, for checking that nothing else arrives.
inline void TickHttpFrames(int Frames)
{
	for (int Frame = 0; Frame < Frames; ++Frame)
	{
		FHttpModule::Get().Tick(0.005f);
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
}
