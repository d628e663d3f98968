#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"
#include "Delegates/Delegate.h"
#include "Internationalization/Culture.h"

// The process's current language (the culture of texts) and locale (the culture of numbers
// and dates). Setting the culture sets both. Game thread only.
class CORE_API FInternationalization
{
public:
	DECLARE_EVENT(FInternationalization, FCultureChangedEvent);

	static FInternationalization& Get();

	// False (nothing changes) for an empty name.
	bool SetCurrentCulture(const FString& CultureName);
	bool SetCurrentLanguage(const FString& CultureName);
	bool SetCurrentLocale(const FString& CultureName);

	// The current language's culture.
	FCultureRef GetCurrentCulture() const { return CurrentLanguage; }
	FCultureRef GetCurrentLanguage() const { return CurrentLanguage; }
	FCultureRef GetCurrentLocale() const { return CurrentLocale; }

	// Broadcast after the language or the locale changed.
	FCultureChangedEvent& OnCultureChanged() { return CultureChangedEvent; }

private:
	FInternationalization();

	FCultureRef CurrentLanguage;
	FCultureRef CurrentLocale;
	FCultureChangedEvent CultureChangedEvent;
};
