#pragma once

#include "CoreMinimal.h"
#include "Game/Weapons/WeaponCommandScriptComponent.h"
#include "MusicianWeaponCommandScriptComponent.generated.h"

/** What the Musician's content prepares before its weapon scripts run; content subclasses fill it. */
UCLASS(Abstract, EditInlineNew, BlueprintType, Blueprintable)
class QUILLARK_API UMusicianWeaponPrescript : public UObject
{
	GENERATED_BODY()
};

/** The Musician boss's weapon command-script component: the weapon scripts, with its prescript. */
UCLASS(Config = Engine, ClassGroup = (Enemy), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMusicianWeaponCommandScriptComponent : public UWeaponCommandScriptComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Instanced, Category = "Musician")
	UMusicianWeaponPrescript* Prescript = nullptr;
};
