#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ProgressionReport.generated.h"

class APlayerCharacter;
class ASanityState;
class UAdrenalineComponent;
class UMetaModifierBaseComponent;
class UMetaModifierComponent;
class UMetaModifierConnectionComponent;
class UMultiplayerRankComponent;
class UProficiencyComponent;
enum class EHealType : uint8;
enum class EInventoryKeyType : uint8;
enum class EMetaModifierEventType : uint8;

/*
 * A referee's lines about one player's progression meters: each adrenaline level gained with
 * the kills counted and the rewards it grants, each reset, each proficiency level and each
 * sanity limit; each combination event a connected modifier fires ("MM_ArenaBoom: EnemyKill"),
 * and each connection of a modifier that waits for money, with the money then held
 * ("MM_ArenaMiser connected (money 10)"); the meta-modifiers' heals, summed over a second
 * ("healed 2.0 (MetaModifier), health 46"): a regeneration heals a little every frame; and money
 * the player loses ("lost 9 money, 86 left"), which a modifier takes on a hit or drains (a purchase
 * shows as a loss too); each change of the co-op rank, with the clarity a rank-up pays on this
 * machine ("rank 1 (10 points), clarity +5"), and of the reward tier ("reward tier 1 (progress
 * 0)"). The referee gives the player's name and the sink that prefixes and logs a line.
 */
UCLASS()
class QUILLARK_API UProgressionReport : public UObject
{
	GENERATED_BODY()

public:
	using FLineSink = TFunction<void(const FString&)>;

	// A report on Player, owned by Outer (the referee), writing through Sink.
	static UProgressionReport* Watch(UObject* Outer, APlayerCharacter& Player, const FString& PlayerName, FLineSink Sink);

private:
	UFUNCTION()
	void OnAdrenalineLevelChanged(int32 OldLevel, int32 NewLevel);
	UFUNCTION()
	void OnAdrenalineProgressionChanged(int32 NewEnemiesKilledCount);
	UFUNCTION()
	void OnAdrenalineReset();
	UFUNCTION()
	void OnProficiencyLevelChanged(UProficiencyComponent* Proficiency, bool bIncreased);
	UFUNCTION()
	void OnModifierConnected(UMetaModifierConnectionComponent* Connection, UMetaModifierBaseComponent* Modifier);
	UFUNCTION()
	void OnCombinationEvent(UMetaModifierComponent* Modifier, EMetaModifierEventType EventType);
	UFUNCTION()
	void OnHealed(float HealedAmount, EHealType HealType);
	void FlushHeals();
	UFUNCTION()
	void OnKeyAmountChanged(EInventoryKeyType KeyType, int32 Amount, int32 Delta);
	UFUNCTION()
	void OnSanityChanged(float DeltaSanity, float SanityPercent, bool bSanityStateChanged, const ASanityState* NewSanityState);

	void WatchRank(APlayerCharacter& Watched);
	void OnRankChanged(const UMultiplayerRankComponent* Rank);
	void Log(const FString& Line) const;

	UPROPERTY()
	TWeakObjectPtr<APlayerCharacter> Player;

	FString PlayerName;
	FLineSink Sink;
	// The progression last announced: the kill that reaches the cap empties it before the level
	// is announced.
	int32 LastProgression = 0;
	// The level a fall came from, until the reset that caused it is told; -1 without one.
	int32 FellFrom = -1;
	// The meta-modifier heals of the second being summed, and its timer.
	float PendingHeal = 0.f;
	FTimerHandle HealTimer;
};
