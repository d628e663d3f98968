/*
 * Converts verbosities to names and back, with ToString as the single table of names that the
 * parser also searches.
 */
#include "Logging/LogVerbosity.h"

#include "Containers/UnrealString.h"

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
	// Masking lets a value with flag bits still find its name. All shares its value with
	// VeryVerbose and prints as that.
	switch (Verbosity & ELogVerbosity::VerbosityMask)
	{
	case ELogVerbosity::NoLogging: return TEXT("NoLogging");
	case ELogVerbosity::Fatal: return TEXT("Fatal");
	case ELogVerbosity::Error: return TEXT("Error");
	case ELogVerbosity::Warning: return TEXT("Warning");
	case ELogVerbosity::Display: return TEXT("Display");
	case ELogVerbosity::Log: return TEXT("Log");
	case ELogVerbosity::Verbose: return TEXT("Verbose");
	case ELogVerbosity::VeryVerbose: return TEXT("VeryVerbose");
	default: return TEXT("UknownVerbosity");
	}
}

ELogVerbosity::Type ParseLogVerbosityFromString(const TCHAR* Text)
{
	// Starts at Fatal, so the text "NoLogging" reaches the final return just as unknown text does;
	// a caller that must tell them apart has to compare the text itself.
	for (uint8 Level = ELogVerbosity::Fatal; Level <= ELogVerbosity::VeryVerbose; ++Level)
	{
		if (FCString::Stricmp(Text, ToString(ELogVerbosity::Type(Level))) == 0)
		{
			return ELogVerbosity::Type(Level);
		}
	}
	if (FCString::Stricmp(Text, TEXT("All")) == 0)
	{
		return ELogVerbosity::All;
	}
	return ELogVerbosity::NoLogging;
}
