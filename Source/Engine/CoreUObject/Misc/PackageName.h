#pragma once

#include "CoreMinimal.h"

/**
 * Long package names ("/Game/Maps/Arena") and the files behind them. Only "/Game/" names map to
 * files, inside the content directory: every part after "/Game" must be a plain name of letters,
 * digits, '_' and '-', so no name reaches outside it.
 */
class COREUOBJECT_API FPackageName
{
public:
	// "/Game/Maps/Arena" with ".ini" is "<content>/Maps/Arena.ini"; false for any other name.
	static bool TryConvertLongPackageNameToFilename(const FString& LongPackageName, FString& OutFilename, const FString& Extension = FString());
	// Whether the package is on disk: a map file (".ini") or an asset file (".asset").
	static bool DoesPackageExist(const FString& LongPackageName, FString* OutFilename = nullptr);
	static bool IsValidLongPackageName(const FString& LongPackageName);
	// "/Game/Maps/Arena": "Arena" and "/Game/Maps".
	static FString GetShortName(const FString& LongPackageName);
	static FString GetLongPackagePath(const FString& LongPackageName);
	// "Class'/Game/Dir/Name.Name_C'" is "/Game/Dir/Name.Name_C"; text without quotes stays.
	static FString ExportTextPathToObjectPath(const FString& InExportTextPath);
	// "/Game/Dir/Name.Name_C" is "Name_C"; a path without a dot stays.
	static FString ObjectPathToObjectName(const FString& InObjectPath);
};
