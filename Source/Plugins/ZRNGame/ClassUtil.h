#pragma once

#include "CoreMinimal.h"

class UClass;

// The in-house class helpers.
struct ZRNGAME_API FClassUtil
{
	/**
	 * The class named ClassName: a short name ("BP_Gun_C", "PlayerGun") is the first loaded class
	 * of that name; a path ("/Script/Quillark.PlayerGun", "/Game/Guns/BP_Gun.BP_Gun_C", also in the
	 * export form "Class'...'") names one class. A path that is not loaded yet is loaded from
	 * content when bLoadIfNotLoaded is set. Null when there is no such class.
	 */
	static UClass* GetClassByName(const FString& ClassName, bool bLoadIfNotLoaded);
};
