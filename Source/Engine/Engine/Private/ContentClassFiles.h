#pragma once

#include "CoreMinimal.h"

namespace UE::Engine::Private
{
	// A content file that holds a class ("Begin Class Parent=..." as its first block): where a
	// Blueprint asset would be, and the path of the parent it names.
	struct FContentClassFile
	{
		FName PackageName;
		FName PackagePath;
		FName AssetName;
		FString ParentPath;
	};

	// Every content class file under the content directory, in the order of their file names.
	void FindContentClassFiles(TArray<FContentClassFile>& OutFiles);

	// The object name a path ends with: "Name" of "/Script/Module.Name", "Name_C" of
	// "/Game/Dir/Name.Name_C".
	FName ObjectNameOfPath(const FString& Path);
}
