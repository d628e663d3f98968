/*
 * Keeps the process-wide language and locale as immutable shared cultures. Setters replace the
 * object instead of changing it, so a reference handed out earlier keeps its old culture. They
 * store first and broadcast last, so listeners already read the new value.
 */
#include "Internationalization/Internationalization.h"

namespace
{
FCultureRef MakeCulture(const FString& Name)
{
	return MakeShared<const FCulture, ESPMode::ThreadSafe>(Name);
}
}

FInternationalization& FInternationalization::Get()
{
	static FInternationalization Instance;
	return Instance;
}

FInternationalization::FInternationalization()
	: CurrentLanguage(MakeCulture(TEXT("en")))
	, CurrentLocale(MakeCulture(TEXT("en")))
{
}

bool FInternationalization::SetCurrentCulture(const FString& CultureName)
{
	if (CultureName.IsEmpty())
	{
		return false;
	}
	CurrentLanguage = MakeCulture(CultureName);
	// Both are set before the single broadcast, so no listener sees a new language with the old
	// locale.
	CurrentLocale = CurrentLanguage;
	CultureChangedEvent.Broadcast();
	return true;
}

bool FInternationalization::SetCurrentLanguage(const FString& CultureName)
{
	if (CultureName.IsEmpty())
	{
		return false;
	}
	// The name is not compared with the current one, so setting the same language again still
	// broadcasts.
	CurrentLanguage = MakeCulture(CultureName);
	CultureChangedEvent.Broadcast();
	return true;
}

bool FInternationalization::SetCurrentLocale(const FString& CultureName)
{
	if (CultureName.IsEmpty())
	{
		return false;
	}
	CurrentLocale = MakeCulture(CultureName);
	CultureChangedEvent.Broadcast();
	return true;
}
