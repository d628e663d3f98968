#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Templates/SharedPointer.h"

// A culture, known by its name ("en", "ar-SA", ...).
class CORE_API FCulture
{
public:
	explicit FCulture(const FString& InName)
		: Name(InName)
	{
	}

	const FString& GetName() const { return Name; }
	// The language part of the name: the text before the first '-' or '_'.
	FString GetTwoLetterISOLanguageName() const;

private:
	FString Name;
};

using FCultureRef = TSharedRef<const FCulture, ESPMode::ThreadSafe>;
using FCulturePtr = TSharedPtr<const FCulture, ESPMode::ThreadSafe>;
