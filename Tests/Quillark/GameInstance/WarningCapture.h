/*
 * Collects log lines of warning severity or worse by registering itself as an output device for as
 * long as it exists, so its scope sets what a test sees.
 */
#pragma once

#include "CoreMinimal.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"

#include <initializer_list>

// The warnings logged while it lives.
class FWarningCapture : public FOutputDevice
{
public:
	FWarningCapture() { GLog->AddOutputDevice(this); }
	virtual ~FWarningCapture() override { GLog->RemoveOutputDevice(this); }

	virtual void Serialize(const TCHAR* Text, ELogVerbosity::Type Verbosity, const FName& Category) override
	{
		// Lower values are more severe, so errors pass this test as well as warnings.
		if (Verbosity <= ELogVerbosity::Warning)
		{
			Lines.Add(Text);
		}
	}

	// The lines that hold every one of the words.
	TArray<FString> Matching(std::initializer_list<const TCHAR*> Words) const
	{
		// Contains ignores case by default, and an empty word list matches all lines.
		return Lines.FilterByPredicate(
			[&Words](const FString& Line)
			{
				for (const TCHAR* Word : Words)
				{
					if (!Line.Contains(Word))
					{
						return false;
					}
				}
				return true;
			});
	}

	TArray<FString> Lines;
};
