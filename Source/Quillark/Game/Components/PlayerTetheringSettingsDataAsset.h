#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "Game/Biomes/BiomeTypes.h"
#include "PlayerTetheringSettingsDataAsset.generated.h"

class UGameplayEffect;

// How far apart co-op players may be before the client is warned and before it is brought back.
USTRUCT(BlueprintType)
struct QUILLARK_API FPlayerTetheringSettings
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tethering")
	float WarningDistanceHorizontal = 11000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tethering")
	float WarningDistanceVertical = 8000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tethering")
	float TriggerDistanceHorizontal = 13000.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Tethering")
	float TriggerDistanceVertical = 10000.f;
};

// The tuning of the co-op tether: distances (per biome), what waits a teleport, its phases and
// the protections of the moved player.
UCLASS(BlueprintType)
class QUILLARK_API UPlayerTetheringSettingsDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	FPlayerTetheringSettings DefaultSettings;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	TMap<EBiome, FPlayerTetheringSettings> SettingsPerBiome;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	bool bRelativeDistanceIgnoresVertical = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float HostMaxDistanceToSafeLocation = 200.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	bool bCheckMinDistanceToTargetSafeLocation = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float PostTetherInvulnerabilityDuration = 1.f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	TArray<TSubclassOf<UGameplayEffect>> TetheringGameplayEffects;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	TArray<TSubclassOf<UGameplayEffect>> UntilTeleportArrivedGameplayEffects;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	bool bShowReasonOnlyForSuddenTethering = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	bool bCalculateDistanceForUiOnClient = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float DepartDuration = 0.7f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float DepartGlitchOnTime = 0.15f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float ArriveDuration = 0.85f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float ArriveGlitchOffTime = 0.35f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	bool bSuddenTetheringEase = true;
	// A set of EPlayerTetheringReason bits.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	uint8 SuddenTetheringReasons = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float SuddenTetheringEaseDuration = 1.3f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	bool bSuddenTetheringFadeOut = true;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float SuddenTetheringFadeOutDelay = 0.6f;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Tethering")
	float SuddenTetheringFadeInDuration = 0.9f;
};
