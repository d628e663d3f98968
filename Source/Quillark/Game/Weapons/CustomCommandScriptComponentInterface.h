#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "CustomCommandScriptComponentInterface.generated.h"

struct FBulletSpawnData;

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class QUILLARK_API UCustomCommandScriptComponentInterface : public UInterface
{
	GENERATED_BODY()
};

// The object a weapon script runs for, when it is not a gun: it fills its part of the spawn data
// of each new kind of bullet the script spawns, as a gun does (who fired it, what it may hurt).
class QUILLARK_API ICustomCommandScriptComponentInterface
{
	GENERATED_BODY()

public:
	virtual void SetupBulletSpawnData(FBulletSpawnData& SpawnData) const = 0;
};
