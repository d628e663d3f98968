#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"
#include "ZRNCheatManager.h"
#include "Game/Components/MetaModifierTypes.h"
#include "Game/Pickups/CollectibleDropGroup.h"
#include "Game/SuspendAndResume/GameTransitionScreenTypes.h"
#include "CorvainCheatManager.generated.h"

class AActor;
class ACorvainPlayerController;
class APlayerCharacter;
class UCorvainSaveGame;
class UGameplayAbility;
class UInventory;
class UMediaData;
class UObject;
class UKZWParticleComponent;
class UPlayerAbilitySystemComponent;
class USocialChallengeManager;

// The two outputs of the debug-mode Blueprint nodes.
UENUM(BlueprintType)
enum class EDebugMode : uint8
{
	Enabled = 0,
	Disabled = 1,
};

/**
 * The game's debug commands of a player controller, typed into the console once cheats are on.
 * "The player" of a command is the controller's pawn when it is a player character not being
 * destroyed; a command whose player, component, manager or class is missing does nothing, and the
 * class default object never acts. Numbers that are not finite are refused. Commands that report
 * show a line on screen, which a headless run logs as "Screen: <text>".
 *
 * The "MP" commands and the multiplayer flag commands take a Players mask: 1 selects the host's
 * character, 2 every client's, 3 all; they act on the characters this machine has.
 */
UCLASS(Blueprintable, Config = EditorPerProjectUserSettings)
class QUILLARK_API UCorvainCheatManager : public UZRNCheatManager
{
	GENERATED_BODY()

public:
	// Its debug camera is the game's.
	UCorvainCheatManager();
	explicit UCorvainCheatManager(const FObjectInitializer& ObjectInitializer);
	virtual ~UCorvainCheatManager() override;
	// Made after its controller began play (EnableCheats at the console), it applies the stored
	// debug-key mode at once, as the controller's begin-play would have.
	virtual void InitCheatManager() override;

	// ---- Debug keys, the debug menu, and the Blueprint nodes that ask for debug mode.

	// Reads the debug-key switch ("bDebugKeysEnabled" of section "Debug" in the per-user editor
	// settings; off when missing), then applies it to the debug key bindings.
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void InitDebugSettings();
	// Every debug key binding but the one on F10 works exactly while debug keys are on.
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void UpdateDebugInputBindings();
	// Flips debug keys, keeps the choice in the per-user editor settings and says so.
	UFUNCTION(Exec)
	void ToggleDebugInputKeys();
	// The input configuration's report of the two gamepad debug buttons (index 0 and 1; another
	// index lets go of both): both held for DebugMenuHoldThreshold seconds open the debug menu.
	UFUNCTION(Exec)
	void CheckGamepadDebugButtons(int32 ButtonIndex, bool bDown);
	UFUNCTION(Exec)
	void OpenDebugMenu();

	UFUNCTION(BlueprintCallable, Category = "Debug", meta = (ExpandEnumAsExecs = "Branches"))
	void CheckDebugModeEnabled(EDebugMode& Branches);
	UFUNCTION(BlueprintCallable, Category = "Debug", meta = (WorldContext = "WorldContextObject", ExpandEnumAsExecs = "Branches"))
	static void IsDebugModeEnabled(const UObject* WorldContextObject, EDebugMode& Branches);
	// Whether the first player controller's cheat manager is the game's with debug keys on.
	static bool AreDebugKeysEnabled(const UObject* WorldContextObject);

	// Calls the reflected function EventName (a Blueprint subclass's too) when it takes nothing.
	UFUNCTION(Exec)
	void BPCheat(FName EventName);

	// ---- The developer save game: DeveloperFlags set (or cleared) and the abilities maxed (or
	// reset to the default set).
	UFUNCTION(Exec)
	void SetDeveloperSaveGame();
	UFUNCTION(Exec)
	void ClearDeveloperSaveGame();
	UFUNCTION(BlueprintImplementableEvent, Category = "Debug")
	void ReceiveSetDeveloperSaveGame(UCorvainSaveGame* SaveGame);
	UFUNCTION(BlueprintImplementableEvent, Category = "Debug")
	void ReceiveClearDeveloperSaveGame(UCorvainSaveGame* SaveGame);

	// ---- Save game flags and fields.
	UFUNCTION(Exec)
	void SetPersistentFlag(FName Flag);
	UFUNCTION(Exec)
	void ClearPersistentFlag(FName Flag);
	UFUNCTION(Exec)
	void MPSetPersistentFlag(int32 Players, FName Flag);
	UFUNCTION(Exec)
	void MPClearPersistentFlag(int32 Players, FName Flag);
	UFUNCTION(Exec)
	void SetStartMachineCounter(float NewValue);
	UFUNCTION(Exec)
	void ModifyStartMachineCounter(float Modification);
	UFUNCTION(Exec)
	void SetStartMachineIndex(int32 NewValue);
	UFUNCTION(Exec)
	void SetAimAssistStrength(int32 Strength);
	UFUNCTION(Exec)
	void SetAudioOutput(int32 Output);
	// A "Checkpoint" meta-modifier whose extra life brings the player back where it stands.
	UFUNCTION(Exec)
	void UpdatePlayerCheckpoint();

	// ---- Loadouts, which a Blueprint subclass applies.
	UFUNCTION(Exec, BlueprintImplementableEvent, Category = "Debug")
	void SetLoadout(int32 LoadoutIndex);
	UFUNCTION(Exec)
	void SetLastLoadout();
	UFUNCTION(BlueprintPure, Category = "Debug")
	int32 GetLastLoadoutIndex() const { return LastLoadoutIndex; }
	// Keeps the index in the per-user editor settings.
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void SetLastLoadoutIndex(int32 NewLastLoadoutIndex);
	UFUNCTION(BlueprintCallable, Category = "Debug")
	void SetInfiniteAmmo(bool IsInfiniteAmmo) {}

	// ---- HUD and view.
	UFUNCTION(Exec)
	void ToggleHUD();
	UFUNCTION(Exec)
	void ToggleIndicatorHUD();
	// Flips the minimap painter's update toggle.
	UFUNCTION(Exec)
	void ToggleMinimapUpdate();
	// The HUD's full-screen retainer box draws again (it may be retaining an old picture).
	UFUNCTION(Exec)
	void RefreshHUD();
	// Off: the player is brought to the camera first. On: as ToggleDebugCamera.
	UFUNCTION(Exec)
	void ToggleDebugCameraWithTeleport();
	UFUNCTION(Exec)
	void ToggleSdfDebugEffect();
	UFUNCTION(Exec)
	void FadeInScreen(float FadeDuration);
	UFUNCTION(Exec)
	void FadeOutScreen(float FadeDuration);

	// ---- Audio.
	UFUNCTION(Exec)
	void StartWwiseProfiling();
	UFUNCTION(Exec)
	void StopWwiseProfiling();
	UFUNCTION(Exec)
	void ToggleAudio3DMix();

	// ---- Social and session.
	UFUNCTION(Exec)
	void BeginConnecting();
	UFUNCTION(Exec)
	void SetClarity(int32 Value);
	// An invitation from a made-up player ("FAKE_<n>", counted from 1 over the process's life),
	// handed to the session manager as received.
	UFUNCTION(Exec)
	void FakeClientInvite(const FString& DisplayName);
	// The social manager's invite screen for this player, unless one is open.
	UFUNCTION(Exec)
	void OpenInviteUI();
	// The social manager's received-invitations screen for this player, unless one is open.
	UFUNCTION(Exec)
	void OpenReceivedInvitation();
	// Drops the co-op clients of this host's game.
	UFUNCTION(Exec)
	void KickClient();
	// The daily challenge manager's debug operations.
	UFUNCTION(Exec)
	void SocialChallengeCycleTier();
	UFUNCTION(Exec)
	void SocialChallengeResetCompletion();
	UFUNCTION(Exec)
	void SocialChallengeSetTier(int32 Tier);

	// ---- Elevator tests, handed to a Blueprint subclass.
	UFUNCTION(Exec)
	void TTDumpElevatorsInPlayerRoom();
	UFUNCTION(Exec)
	void TTInteractWithElevatorInPlayerRoom(const FString& ElevatorName);
	UFUNCTION(Exec)
	void TTSetElevatorEnabledInPlayerRoom(const FString& ElevatorName, bool bEnabled);
	UFUNCTION(BlueprintImplementableEvent, Category = "Debug")
	void BP_TTDumpElevatorsInPlayerRoom();
	UFUNCTION(BlueprintImplementableEvent, Category = "Debug")
	void BP_TTInteractWithElevatorInPlayerRoom(const FString& ElevatorName);
	UFUNCTION(BlueprintImplementableEvent, Category = "Debug")
	void BP_TTSetElevatorEnabledInPlayerRoom(const FString& ElevatorName, bool bEnabled);

	// ---- Kept for the debug menus' bindings; they change nothing.
	UFUNCTION(Exec)
	void ApplyTestPersistenceSnapshot() {}
	UFUNCTION(Exec)
	void CaptureTestPersistenceSnapshot() {}
	UFUNCTION(Exec)
	void BeginTutorial(const FString& ClassName) {}
	UFUNCTION(Exec)
	void EndTutorial() {}
	UFUNCTION(Exec)
	void DebugVivox() {}
	UFUNCTION(Exec)
	void JoinEchoChannel() {}
	UFUNCTION(Exec)
	void LeaveEchoChannel() {}
	UFUNCTION(Exec)
	void SocialDump() {}
	UFUNCTION(Exec)
	void ToggleDebugInfo() {}
	UFUNCTION(Exec)
	void ToggleDebugMusicInfo() {}
	UFUNCTION(Exec)
	void ToggleFlashLight() {}
	UFUNCTION(Exec)
	void ToggleRoomEnemyDebug() {}
	UFUNCTION(Exec)
	void ToggleGodMode() {}
	UFUNCTION(Exec)
	void ToggleDemigodMode() {}
	UFUNCTION(Exec)
	void ToggleDuoDemigodMode() {}
	UFUNCTION(Exec)
	void ToggleEnemyDemigodMode() {}
	UFUNCTION(Exec)
	void ToggleOneshotMode() {}
	UFUNCTION(Exec)
	void SpawnCollectible() {}
	UFUNCTION(Exec)
	void SpawnEnemy() {}
	UFUNCTION(Exec)
	void MPSetRank(int32 Players, int32 Rank) {}
	UFUNCTION(Exec)
	void MPSetRankProgress(int32 Players, int32 Progress) {}
	UFUNCTION(Exec)
	void MPSetRewardTier(int32 Tier) {}
	UFUNCTION(Exec)
	void MPSetRewardTierProgress(int32 Progress) {}
	UFUNCTION(Exec)
	void DumpActivityFlagsAndThingStats() {}
	UFUNCTION(Exec)
	void DumpPersistentFlags() {}
	UFUNCTION(Exec)
	void DumpRoomObjectDataInstances() {}
	UFUNCTION(Exec)
	void SendTextMessage(const FString& Message) {}
	UFUNCTION(Exec)
	void TurnOnVivox() {}
	// Our builds have no crash command: it says so and does nothing.
	UFUNCTION(Exec)
	void TriggerCrash();

	// ---- Player health and state.
	UFUNCTION(Exec)
	void ModifyPlayerHealth(float Value);
	UFUNCTION(Exec)
	void ModifyPlayerMaxHealth(float Value);
	UFUNCTION(Exec)
	void SetPlayerMaxHealth(float Value);
	UFUNCTION(Exec)
	void ResetPlayerMaxHealth();
	UFUNCTION(Exec)
	void DamageCorvainPlayer(float Damage);
	UFUNCTION(Exec)
	void KillCorvainPlayer();
	// Every player character this machine does not control.
	UFUNCTION(Exec)
	void KillClientPlayer();
	UFUNCTION(Exec)
	void ToggleEnemiesCanSee();
	UFUNCTION(Exec)
	void SetPlayerVisibility(bool bVisibility);
	UFUNCTION(Exec)
	void ToggleFirstPersonCharacter();
	UFUNCTION(Exec)
	void MPModifyPlayerHealth(int32 Players, float Value);
	UFUNCTION(Exec)
	void MPModifyPlayerMaxHealth(int32 Players, float Value);
	UFUNCTION(Exec)
	void MPSetPlayerMaxHealth(int32 Players, float Value);
	UFUNCTION(Exec)
	void MPKillPlayer(int32 Players);
	// State and Target are glitch state and target numbers, each from the low byte.
	UFUNCTION(Exec)
	void MPSetPlayerGlitchState(int32 Players, int32 State, int32 Target);
	// Each selected player's machine presses and, a tick later, releases interact.
	UFUNCTION(Exec)
	void MPInteract(int32 Players);

	// ---- Adrenaline, proficiency and sanity.
	UFUNCTION(Exec)
	void ModifyAdrenalineLevel(int32 Delta);
	UFUNCTION(Exec)
	void ModifyAdrenalineStep(int32 Delta);
	UFUNCTION(Exec)
	void MPModifyAdrenalineLevel(int32 Players, int32 Delta);
	UFUNCTION(Exec)
	void MPModifyAdrenalineStep(int32 Players, int32 Delta);
	UFUNCTION(Exec)
	void ModifyProficiency(int32 Points);
	UFUNCTION(Exec)
	void ResetProficiency();
	UFUNCTION(Exec)
	void ModifySanity(float Value);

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

	// ---- Meta-modifiers.
	UFUNCTION(Exec)
	void SpawnPlayerMetaModifier(FName MetaModifierName);
	UFUNCTION(Exec)
	void MPSpawnPlayerMetaModifier(int32 Players, FName MetaModifierName);
	UFUNCTION(Exec)
	void DestroyPlayerMetaModifier(FName MetaModifierName);
	// Every defined modifier of the type the player lacks, in definition order.
	UFUNCTION(Exec)
	void SpawnPlayerAllMetaModifiersOfType(EMetaModifierType ModifierType);
	// Count (15 when below 1) modifiers of the type the player lacks, drawn without repeats.
	UFUNCTION(Exec)
	void SpawnPlayerRandomMetaModifiersOfType(EMetaModifierType ModifierType, int32 Count);

	// ---- Inventory and items.
	// Takes money away only when the player holds that much.
	UFUNCTION(Exec)
	void ModifyMoney(int32 Value);
	// KeyType is a name of the inventory key types; another name does nothing.
	UFUNCTION(Exec)
	void ModifyPlayerKeys(const FString& KeyType, int32 Value);
	UFUNCTION(Exec)
	void MPModifyPlayerKeys(int32 Players, const FString& KeyType, int32 Value);
	UFUNCTION(Exec)
	void UnlockItem(const FString& ItemClass);
	// Every collectible class of the loot table.
	UFUNCTION(Exec)
	void UnlockAllItems();
	// A new weapon of the class for its slot, made as a pickup of it would make it.
	UFUNCTION(Exec)
	void SwitchPlayerWeapon(const FString& WeaponClassName);
	// Swaps the carried consumables for their co-op replacements, as a co-op game would (host).
	UFUNCTION(Exec)
	void ReplaceConsumables();

	// ---- Enemies.
	// Debug damage to every live enemy of the local player's room (room 0 in a single-room
	// world; the whole world without a progress manager).
	UFUNCTION(Exec)
	void DamageAllEnemies(float Damage);
	UFUNCTION(Exec)
	void ToggleEnemyHighlight();
	UFUNCTION(Exec)
	void KillAllEnemies(bool bByPlayer);
	UFUNCTION(Exec)
	void KillAllEnemiesEverywhere();

	// ---- Spawning and possession.
	// An actor of the class where the player aims, up to 2000 away, 100 above the spot.
	UFUNCTION(Exec)
	void SpawnActor(const FString& ClassName);
	// The loot manager's pick for the group, 500 in front of the player.
	UFUNCTION(Exec)
	void SpawnLoot(ECollectibleDropGroup LootGroup, bool bFlyOut);
	UFUNCTION(Exec)
	void LevelGenRoomLocatorSpawn(FName LocatorType, const FString& SpawnActorClassName);
	// The controller takes over the aim assist's target, seen from behind and above.
	UFUNCTION(Exec)
	void PossessAimAssistTarget();
	// Back to the player's own character.
	UFUNCTION(Exec)
	void UnpossessAimAssistTarget();

	// ---- Rooms, objectives and time.
	UFUNCTION(Exec)
	void SetManualRoomLockdownEnabled(bool bEnabled);
	UFUNCTION(Exec)
	void ResetManualRoomLockdown();
	UFUNCTION(Exec)
	void SetPlayerRoomLockdown(bool bLockdown);
	UFUNCTION(Exec)
	void ToggleFog();
	// Every environment controller of this world (not class defaults) gets its rain switch.
	UFUNCTION(Exec)
	void SetRainEnabled(bool bNewEnabled);
	// The runtime landscape, when there is one, applies its modifiers again.
	UFUNCTION(Exec)
	void RefreshRuntimeLandscape();
	// The lighting module's global illumination on or off, when that module is loaded.
	UFUNCTION(Exec)
	void ToggleTGGI();
	UFUNCTION(Exec)
	void AddObjectiveComponent(const FString& ObjectiveClassName, FName ObjectiveName);
	UFUNCTION(Exec)
	void AddChildObjectiveComponent(FName ParentObjectiveName, const FString& ObjectiveClassName, FName ObjectiveName);
	UFUNCTION(Exec)
	void ContinueObjectiveByName(FName ObjectiveName);
	UFUNCTION(Exec)
	void DestroyObjectiveByName(FName ObjectiveName);
	// Launches the cinematic of the first launcher whose object or class name contains the name
	// ("*": the first launcher), through the outermost launcher it is attached to.
	UFUNCTION(Exec)
	void StartCinematic(const FString& CinematicName);
	// The time-dilation commands work out a value and show it; the game's time is not changed.
	UFUNCTION(Exec)
	void SetTimeDilation(float Value);
	UFUNCTION(Exec)
	void ModifyTimeDilation(float ModValue);
	UFUNCTION(Exec)
	void MultiplyTimeDilation(float Multiplier);
	UFUNCTION(Exec)
	void ResetTimeDilation();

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

	// ---- The tower mode: its manager of the game instance begins or ends on this world.
	UFUNCTION(Exec)
	void BeginTimelessTower();
	UFUNCTION(Exec)
	void EndTimelessTower();
	// Adds to the arcade play mode's score multiplier, within the mode's bounds.
	UFUNCTION(Exec)
	void ModifyArcadeMultiplier(float Value);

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

	// The persistent flags that make up the developer save game.
	UPROPERTY(EditDefaultsOnly, Category = "Debug")
	TArray<FName> DeveloperFlags;

	// The player's character while the controller possesses the aim assist's target.
	UPROPERTY(Transient)
	APlayerCharacter* UnpossessedPlayerCharacter = nullptr;

	UPROPERTY(Transient, Instanced)
	UKZWParticleComponent* SdfDebugEffect = nullptr;

	// The last loadout applied from the loadout menu; -1 when none was.
	UPROPERTY(Config)
	int32 LastLoadoutIndex = -1;

	// Until the controller starts play, debug keys are on.
	UPROPERTY(Config)
	bool bDebugKeysEnabled = true;

	// How long both gamepad debug buttons must be held (seconds).
	UPROPERTY(Config)
	float DebugMenuHoldThreshold = 0.7f;

	bool bHUDShown = true;

protected:
	APlayerCharacter* GetOuterPlayerCharacter() const;
	UInventory* GetPlayerInventory() const;
	// Pushes a screen of the class for this player, unless one is open.
	void PushScreenOnce(UClass* ScreenClass);
	// The social manager's daily challenge manager, or null.
	USocialChallengeManager* GetChallengeManager() const;

private:
	UPlayerAbilitySystemComponent* GetCheatAbilities() const;
	// Grants AbilityClass at Level (replacing an earlier grant) and records it.
	void GiveAndRecord(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const;
	void RecordAbility(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) const;
	void GiveHeldAbilitiesAtLevelTwo() const;
	void ResetAbilitiesToDefaults() const;

	// Runs Action on the player; nothing without one.
	void WithPlayer(TFunctionRef<void(APlayerCharacter&)> Action) const;
	// Runs Action on every player character of the world that the Players mask selects.
	void ForEachSelected(int32 Players, TFunctionRef<void(APlayerCharacter&)> Action) const;
	// Runs Action on this machine's save game and marks it changed (priority 3).
	void EditSaveGame(TFunctionRef<void(UCorvainSaveGame&)> Action) const;
	// The room the cheats aim at: 0 in a single-room world, else the local player's; -1 for all.
	int32 GetTargetRoom() const;
	void ShowDebugTimeDilation(float Value) const;
	void SetGamepadButtons(bool bFirst, bool bSecond);
	void OnDebugMenuHoldElapsed();

	bool GamepadDebugButtonDown[2] = {false, false};
	bool bGamepadDebugComboHeld = false;
	FTimerHandle DebugMenuHoldTimer;
};
