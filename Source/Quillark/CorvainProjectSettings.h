/*
 * Holds boot choices and test overrides as plain config properties, with no logic of its own. The
 * values are read from the user's own editor settings into the class default object, so one
 * developer's choices do not reach another, and an initialiser below holds where the config has no
 * entry. Blueprint content can read the values but not write them.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/DeveloperSettings.h"
#include "Engine/EditorSettingsTypes.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Social/SocialChallengeGeneratedLoadoutState.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "CorvainProjectSettings.generated.h"

UENUM(BlueprintType)
enum class EBootMenuType : uint8
{
	Normal = 0,
	ShowQuickStartMenu = 1,
	ShowDebugMenu = 2,
};

// Picks which of the AutoBoot properties below matter; the biome, rooms and tier keep their values
// whatever the mode is.
UENUM(BlueprintType)
enum class EProjectBootMode : uint8
{
	Normal = 0,
	BootIntoBiome = 1,
	BootIntoChallenge = 2,
	BootIntoSingleRoomBiome = 3,
};

// How a development build boots and which test overrides are on; read by content from the
// class defaults.
UCLASS(Config = EditorPerProjectUserSettings)
class QUILLARK_API UCorvainProjectSettings : public UDeveloperSettings
{
	GENERATED_BODY()

public:
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Cheats")
	bool bGodMode = false;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Cheats")
	bool bDemigodMode = false;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Cheats")
	bool bDuoDemigodMode = false;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Cheats")
	bool bAllResources = false;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Cinematics")
	bool bSkipCutscenes = false;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Cinematics")
	bool bDisableIntroCinematics = false;

	// A class reference, so the class is loaded together with these settings, unlike the two soft
	// room references below.
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	TSubclassOf<UObject> DefaultLoadout;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	EBootMenuType BootMenuType = EBootMenuType::Normal;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	EProjectBootMode AutoBootMode = EProjectBootMode::Normal;

	// Starts at a real biome, whereas ChallengeForcedBiome starts at NoBiome, so this value alone
	// does not tell whether anyone chose it.
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	EBiome AutoBootBiome = EBiome::AlienForest;

	// Soft, so naming a room here does not load it; the reader has to resolve the path first.
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	TSoftObjectPtr<UObject> AutoBootRoom;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	TSoftObjectPtr<UObject> SecondAutoBootRoom;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	int32 AutoBootChallengeTier = 0;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Boot")
	TArray<FName> PlayerMetaModifiersToAutoAttach;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	bool bOverrideChallengeGeneration = false;

	// Starts at NoBiome, so turning on bOverrideChallengeGeneration alone does not name a biome.
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	EBiome ChallengeForcedBiome = EBiome::NoBiome;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	TArray<FName> ChallengeForcedPositionModifiers;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	TArray<FName> ChallengeForcedNegativeModifiers;

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Challenge")
	FSocialChallengeGeneratedLoadoutState ChallengeForcedLoadout;

	// The default is given by number, so renumbering EMouseInputMode would change it without a
	// compile error.
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Editor")
	EMouseInputMode InputMode = static_cast<EMouseInputMode>(1);

	// Not a yes or no value, whatever the name suggests: it holds an EEditorMode, again given by
	// number.
	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Editor")
	EEditorMode IsApplicableToPC = static_cast<EEditorMode>(1);

	UPROPERTY(Config, EditAnywhere, BlueprintReadOnly, Category = "Spawning")
	bool bAllEnemySpawnsBlocked = false;
};
