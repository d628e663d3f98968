/*
 * Hooks an output device into the global log from construction to destruction and stores the text
 * of each line whose category matches, at whatever verbosity, for a test to read or count.
 */
#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"

#include <string>
#include <vector>

// Records the lines of one log category while it lives.
class FCapturedLog : public FOutputDevice
{
public:
	explicit FCapturedLog(const TCHAR* InCategory)
		: Category(InCategory)
	{
		GLog->AddOutputDevice(this);
	}
	~FCapturedLog() override { GLog->RemoveOutputDevice(this); }

	// GLog is given this object's own address, so a copy would never be registered itself.
	FCapturedLog(const FCapturedLog&) = delete;
	FCapturedLog& operator=(const FCapturedLog&) = delete;

	using FOutputDevice::Serialize;
	void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& InCategory) override
	{
		if (InCategory == Category)
		{
			Lines.push_back(V);
		}
	}

	// The lines that contain Text.
	int32 CountLinesWith(const char* Text) const
	{
		int32 Count = 0;
		for (const std::string& Line : Lines)
		{
			Count += Line.find(Text) != std::string::npos ? 1 : 0;
		}
		return Count;
	}

	std::vector<std::string> Lines;

private:
	FName Category;
};
