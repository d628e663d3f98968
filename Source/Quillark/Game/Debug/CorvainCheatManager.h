#pragma once

#include "CoreMinimal.h"
#include "GameFramework/CheatManager.h"
#include "Templates/SubclassOf.h"
#include "Game/SuspendAndResume/GameTransitionScreenTypes.h"
#include "CorvainCheatManager.generated.h"

class APlayerCharacter;
class UGameplayAbility;
class UMediaData;
class UPlayerAbilitySystemComponent;

// The game's debug commands of a player controller. "The player" of a command is the
// controller's pawn when it is a player character not being destroyed; a command whose player,
// component or class is missing does nothing.
UCLASS(Blueprintable)
class QUILLARK_API UCorvainCheatManager : public UCheatManager
{
	GENERATED_BODY()

public:
	// Its debug camera is the game's.
	UCorvainCheatManager();
	explicit UCorvainCheatManager(const FObjectInitializer& ObjectInitializer);

	// Reads the developer's debug-key switch ("bDebugKeysEnabled" of section "Debug" in the
	// per-project editor settings; off when missing), then applies the debug settings.
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void InitDebugSettings();

	bool AreDebugKeysEnabled() const { return bDebugKeysEnabled; }

	// ---- Abilities: each given ability is also recorded in the player's inventory.

	// Gives the ability class named ClassName (a class name or path; loaded when needed) at
	// Level, or at level 2 when Level is negative.
	UFUNCTION(Exec)
	void GivePlayerAbility(const FString& ClassName, int32 Level);
	// Gives every ability the player holds again at level 2.
	UFUNCTION(Exec)
	void MaxPlayerAbilities();
	// Clears the player's abilities and gives its ability system's default set again.
	UFUNCTION(Exec)
	void ResetPlayerAbilities();

	// ---- Dialogue.

	// Hands "<command>:<argument>?<options>" to the world's Say manager: Say, SayBegin and SayEnd
	// of a line of the line table, or Text:<text>; options ActorName, Channel, Duration,
	// StartDelay, StopDelay, Radius, bHearingImpaired.
	UFUNCTION(Exec)
	void SayFromString(const FString& Str);
	// Starts the dialogue file's sequence of that name.
	UFUNCTION(Exec)
	void SaySequence(const FString& SequenceName);

	// ---- Automation.

	// Switches the player's auto-pilot on (1) or off (0); without a value it goes off, as the
	// automation connection's command without its "State".
	UFUNCTION(Exec)
	void StartPlayerAI(bool State = false);

	// Flips the minimap painter's update toggle.
	UFUNCTION(Exec)
	void ToggleMinimapUpdate();

	// ---- The tower mode: its manager of the game instance begins or ends on this world.
	UFUNCTION(Exec)
	void BeginTimelessTower();
	UFUNCTION(Exec)
	void EndTimelessTower();

	// ---- The game transition screen of the world's game state.

	// Starts a screen of InMode (Boot 0, Restart 1, Switch 2, Resume 3) on the biome configuration
	// "/Game/Gameplay/Biomes/<BiomeConfig>.<BiomeConfig>", or on none when there is no such asset.
	UFUNCTION(Exec)
	void StartGameTransitionScreen(EGameTransitionMode InMode, const FString& BiomeConfig);
	UFUNCTION(Exec)
	void LockGameTransitionScreen();
	UFUNCTION(Exec)
	void UnlockGameTransitionScreen();
	UFUNCTION(Exec)
	void SetGameTransitionScreenReady(bool bNewReady);
	// Hands the movie "/Game/Movies/<MediaData>.<MediaData>" to ReceivePlayMedia.
	UFUNCTION(Exec)
	void PlayMedia(const FString& MediaData);

	// Content plays the movie (on the transition screen, say).
	UFUNCTION(BlueprintImplementableEvent, Category = "Debug")
	void ReceivePlayMedia(UMediaData* MediaData);

protected:
	virtual void ApplyDebugSettings() {}

private:
	APlayerCharacter* GetCheatPlayer() const;
	UPlayerAbilitySystemComponent* GetCheatAbilities() const;
	// Grants AbilityClass at Level (replacing an earlier grant) and records it.
	void GiveAndRecord(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const;
	void RecordAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const;

	bool bDebugKeysEnabled = false;
};
