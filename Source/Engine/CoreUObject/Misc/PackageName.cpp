/*
 * Checks "/Game/" package names, turns them into content file names and cuts names and object
 * paths apart. The disk lookup goes through the filename conversion, which goes through the
 * validity check, so one set of rules governs both. The cutting functions only look for separators
 * and validate nothing.
 */
#include "Misc/PackageName.h"

#include "Misc/Paths.h"

namespace
{
	const TCHAR* const GameRoot = TEXT("/Game/");

	bool IsPlainPart(const FString& Part)
	{
		if (Part.IsEmpty())
		{
			return false;
		}
		for (const TCHAR C : Part)
		{
			// A dot fails here, which rules out ".." as well as object paths such as "/Game/A.A".
			if (!FChar::IsAlnum(C) && C != TEXT('_') && C != TEXT('-'))
			{
				return false;
			}
		}
		return true;
	}
}

bool FPackageName::IsValidLongPackageName(const FString& LongPackageName)
{
	if (!LongPackageName.StartsWith(GameRoot, ESearchCase::CaseSensitive))
	{
		return false;
	}
	TArray<FString> Parts;
	// Empty parts are kept, so "/Game//A" and "/Game/A/" are refused instead of being collapsed
	// into "/Game/A".
	LongPackageName.RightChop(FCString::Strlen(GameRoot)).ParseIntoArray(Parts, TEXT("/"), false);
	if (Parts.Num() == 0)
	{
		return false;
	}
	for (const FString& Part : Parts)
	{
		if (!IsPlainPart(Part))
		{
			return false;
		}
	}
	return true;
}

bool FPackageName::TryConvertLongPackageNameToFilename(const FString& LongPackageName, FString& OutFilename, const FString& Extension)
{
	if (!IsValidLongPackageName(LongPackageName))
	{
		return false;
	}
	OutFilename = FPaths::Combine(FPaths::ProjectContentDir(), LongPackageName.RightChop(FCString::Strlen(GameRoot))) + Extension;
	return true;
}

bool FPackageName::DoesPackageExist(const FString& LongPackageName, FString* OutFilename)
{
	// The order decides which file is reported when both exist: ".ini" wins.
	for (const TCHAR* Extension : {TEXT(".ini"), TEXT(".asset")})
	{
		FString Filename;
		if (TryConvertLongPackageNameToFilename(LongPackageName, Filename, Extension) && FPaths::FileExists(Filename))
		{
			if (OutFilename != nullptr)
			{
				*OutFilename = Filename;
			}
			return true;
		}
	}
	return false;
}

FString FPackageName::GetShortName(const FString& LongPackageName)
{
	int32 Slash = INDEX_NONE;
	return LongPackageName.FindLastChar(TEXT('/'), Slash) ? LongPackageName.Mid(Slash + 1) : LongPackageName;
}

FString FPackageName::GetLongPackagePath(const FString& LongPackageName)
{
	int32 Slash = INDEX_NONE;
	return LongPackageName.FindLastChar(TEXT('/'), Slash) ? LongPackageName.Left(Slash) : FString();
}

FString FPackageName::ExportTextPathToObjectPath(const FString& InExportTextPath)
{
	int32 Open = INDEX_NONE;
	// The last test makes sure the first quote is not also the closing one: "Name'" comes back
	// unchanged.
	if (InExportTextPath.EndsWith(TEXT("'"), ESearchCase::CaseSensitive) && InExportTextPath.FindChar(TEXT('\''), Open) && Open < InExportTextPath.Len() - 1)
	{
		// For "C'/Game/A'" Open is 1 and the length 10, so the 7 characters from index 2 remain:
		// "/Game/A".
		return InExportTextPath.Mid(Open + 1, InExportTextPath.Len() - Open - 2);
	}
	return InExportTextPath;
}

FString FPackageName::ObjectPathToObjectName(const FString& InObjectPath)
{
	int32 Dot = INDEX_NONE;
	return InObjectPath.FindLastChar(TEXT('.'), Dot) ? InObjectPath.RightChop(Dot + 1) : InObjectPath;
}
