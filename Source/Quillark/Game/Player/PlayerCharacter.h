#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemInterface.h"
#include "CorvainSaveGameTypes.h"
#include "AITypes.h"
#include "GameplayTagContainer.h"
#include "Math/RotatorAxesCache.h"
#include "KZWResourceManager.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Components/HealthComponentTypes.h"
#include "Game/Components/PlayerGlitchTypes.h"
#include "Game/Player/BasePlayerCharacter.h"
#include "Game/Pickups/InventoryKeyType.h"
#include "Game/Player/PlayerCallRefusals.h"
#include "Game/Player/InputTriggerTypes.h"
#include "Game/Player/LedgeDropData.h"
#include "Game/Player/PlayerCharacterDelegates.h"
#include "Game/Player/PlayerFootstepData.h"
#include "Game/Player/PlayerInitialSetupData.h"
#include "Game/Aiming/AimProfileData.h"
#include "Game/Player/PlayerCharacterTypes.h"
#include "Game/Player/PlayerCharacterStates.h"
#include "Game/Player/PlayerSuitData.h"
#include "Game/Weapons/WeaponTypes.h"
#include "PlayerCharacter.generated.h"

class ADoor;
class ALootBox;
class APlayerCharacterReviveInteractor;
class UAkAudioEvent;
class UInputTriggerSettingsDataAsset;
class ATeleport;
class ACollectibleBase;
class UPocketsComponent;
class UGameplayEffect;
class UAnimMontage;
class UCorvainPersistentDataComponent;
class UGameplayAbility;
class ULootSpawnerComponent;
class USuckerComponent;
class ULockOnComponent;
class USimpleAttributeComponent;
class UMotionWarpData;
class UStaticMeshComponent;
class UTexture;
class UPlayerAssetManager;
class UPingableComponent;
class ULevelGenMapIngame;
struct FPlayerStateSaveData;
struct FSpawnArg;
struct FWeaponCollectibleMetaModifier;
enum class EBiome : uint8;
enum class EBiomeState : uint8;
enum class EStreamerFocusMode : uint8;

/*
 * The playable third-person character; one per player, two in co-op (the local one and the
 * partner's copy). The class is told by topic across its source files, PlayerCharacter<Topic>.cpp,
 * each section below naming its own; the private steps of each topic follow the handlers, one
 * block a topic naming the source that holds it.
 *
 * "Client" and "host" name the player that owns the character, not the machine: they combine the
 * world's net mode with whether the character is locally controlled.
 */
UCLASS(Config = Game, Blueprintable)
class QUILLARK_API APlayerCharacter : public ABasePlayerCharacter, public IAbilitySystemInterface, public ICorvainPersistentDataInterface, public ICinematicObjectInterface
{
	GENERATED_BODY()

public:
	APlayerCharacter();
	explicit APlayerCharacter(const FObjectInitializer& ObjectInitializer);
	virtual UAbilitySystemComponent* GetAbilitySystemComponent() const override;
	virtual void PostInitializeComponents() override;

	// ---- Life cycle and engine hooks (PlayerCharacterLifecycle.cpp)

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void TickSecondary(float DeltaSeconds) override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void NotifyHit(UPrimitiveComponent* MyComp, AActor* Other, UPrimitiveComponent* OtherComp, bool bSelfMoved, FVector HitLocation, FVector HitNormal,
		FVector NormalImpulse, const FHitResult& Hit) override;
	virtual void FellOutOfWorld(const UDamageType& DmgType) override;
	virtual void OnAttachedActorsChanged() override;
	virtual void Restart() override;
	virtual void DisableInput(APlayerController* PlayerController) override;
	virtual void HUDMenuOpened(UClass* MenuClass) override;

	// ---- Replication and possession (PlayerCharacterNet.cpp)

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void PossessedBy(AController* NewController) override;
	virtual void OnPossessed() override;
	virtual void OnUnPossessed() override;
	UFUNCTION(BlueprintPure, Category = "Player") bool HasBeenLocallyControlled() const { return bHasBeenLocallyControlled; }
	// The owner's initial setup reaches the host; the host's reaches the client by replication (PlayerCharacterInitialSetup.cpp).
	UFUNCTION(Server, Reliable, WithValidation) void ServerDoInitialSetup(FPlayerInitialSetupData SetupData);
	UPROPERTY(ReplicatedUsing = OnRep_InitialSetupData, Transient) FPlayerInitialSetupData InitialSetupData;
	UFUNCTION(Server, Reliable, WithValidation) void ServerSetGroundMovementType(EGroundMovementType NewGroundMovementType);
	UFUNCTION(NetMulticast, Reliable) void MulticastSetGroundMovementType(EGroundMovementType NewGroundMovementType);
	UFUNCTION(Server, Reliable, WithValidation) void RequestScanningStateUpdateMulticast(UDiscoverableComponent* Discoverable, bool isStarting);
	UFUNCTION(NetMulticast, Reliable) void MulticastScanningStateUpdate(UDiscoverableComponent* Discoverable, bool isStarting);
	// The buying client broadcast OnItemBought already; the server hears of the purchase here.
	UFUNCTION(Server, Reliable, WithValidation) void NotifyServerItemBought(UObject* Dealer, UClass* ItemClass, int32 Price);
	// Announces a purchase on this machine at once; a client's purchase also reaches the server (PlayerCharacterRelays.cpp).
	UFUNCTION(BlueprintCallable, Category = "Player|Items") void BroadcastItemBought(UObject* Dealer, UClass* ItemClass, int32 Price);
	// The interaction animations on every machine; the server waits for a client's move to start its copy's.
	UFUNCTION(NetMulticast, Reliable) void MulticastDoorUnlocked(ADoor* Door, EInventoryKeyType Key);
	UFUNCTION(NetMulticast, Reliable) void MulticastLootBoxOpened(ALootBox* LootBox);
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Player") void ServerSetLevelFullyGeneratedOnClient(bool bNewValue);
	// Moves the character and makes the move reach the other machines. A client's call reaches
	// the host only as the echo of a teleport the host gave the character itself.
	UFUNCTION(BlueprintCallable, Category = "Player") void NetSetTransform(const FTransform& Target);
	UFUNCTION(Server, Reliable, WithValidation) void ServerNetSetTransform(const FTransform& Target);
	UFUNCTION(NetMulticast, Reliable) void MulticastNetSetTransform(const FTransform& Target);
	// On the host, after a biome teleport of a remote client's character: the client is still in
	// the biome the host left until its own switch echoes the teleport, so the host takes none of
	// its moves (each would fall or be corrected into a biome the client has not loaded) and no
	// fall counts, until the echo or ClientArrivalHoldSeconds of game time.
	void HoldUntilClientArrives();
	bool IsHeldForClientArrival() const;

	// ---- Who the character belongs to, and what it may do (PlayerCharacterQueries.cpp)

	UFUNCTION(BlueprintPure, Category = "Player") bool IsClient() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsHost() const { return !IsClient(); }
	UFUNCTION(BlueprintPure, Category = "Player") bool IsLocalClient() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsLocalHost() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsRemoteClient() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsRemoteHost() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool RemoteOnlyTest(bool RemoteOnly) const { return !(RemoteOnly && IsLocallyControlled()); }
	bool IsGameplayReady() const;
	bool IsAbleToAct() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsInCinematicMode() const { return bCinematicMode; }
	// The same flag, as the animation instances ask it of the character in a cinematic.
	bool IsCinematicInCinematicMode() const { return bCinematicMode; }
	// The character's first alternate-fire component, or null.
	class UAltFireComponent* GetAltFireComponent() const;
	// The name under which the character's skeletal mesh is handed to particle components.
	FName GetSkeletalMeshResourceName() const;
	// Enters or leaves a cinematic: invulnerable while in it, announced on change; bHidePlayer
	// also hides (or shows again) the character. Called by the controller for its character.
	void SetCinematicMode(bool bInCinematicMode, bool bHidePlayer);
	// The current melee weapon is live and in a melee attack.
	bool IsMeleeActive() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsActiveInGame() const;
	bool IsMovementInputAllowed() const;
	bool IsAbleToActAndMove() const { return IsAbleToAct() && IsMovementInputAllowed(); }
	// The hook shot may take the focused target: the character can act and move, walks or falls,
	// and what it focuses is a live hook-shot target.
	bool CanUseFocusedHookShotTarget() const;
	bool IsAimInputAllowed() const;
	bool IsOutsideTeleportAndHazard() const { return !bTeleporting && !bIsAffectedByHazard; }
	UFUNCTION(BlueprintPure, Category = "Player") bool PlayerMayFireWeapon() const;
	UFUNCTION(BlueprintCallable, Category = "Player") bool CanFadeOutScreen() const;

	// Whether there is ground under the player: a world-static trace from 500 units above the
	// root to 2500 below it, ignoring the player.
	UFUNCTION(BlueprintPure, Category = "Player") bool IsFloorReady() const;
	virtual ECharacterControlFlags GetControlFlags() const override;
	virtual bool IsCollisionValid_Implementation() const override;
	UFUNCTION(BlueprintPure, Category = "Player") bool HasMatchingGameplayTag(FGameplayTag Tag) const;
	bool HasMatchingGameplayTagByName(FName Name) const;
	virtual bool CanBeCaughtByImmobilizingHazard(UObject* Hazard) const override;
	virtual bool HandleEnteredImmobilizingHazard(UObject* Hazard) override;
	virtual void HandleLeftImmobilizingHazard(UObject* Hazard) override;
	UFUNCTION(BlueprintCallable, Category = "Player") void EscapeImmobilizingHazard();
	// PlayerCharacterCinematic.cpp
	virtual void PreStartCinematic_Implementation(ACinematicActor* Cinematic) override;
	virtual void StartCinematic_Implementation(ACinematicActor* Cinematic) override;
	virtual void RunCinematic_Implementation(ACinematicActor* Cinematic) override;
	virtual void StopCinematic_Implementation(ACinematicActor* Cinematic) override;
	UPROPERTY(BlueprintAssignable, Category = "Player|Cinematic") FPlayerPreStartCinematicSignature OnPreStartCinematicEvent;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Cinematic") UAkAudioEvent* WakeUpCinematicEndedEvent = nullptr;
	UFUNCTION(BlueprintPure, Category = "Player") class UHookShotTargetComponent* GetActiveHookShotTargetComponent() const;
	// The mesh's relative location at component initialisation, the base of mesh offsets.
	FVector GetMeshBaseRelativeLocation() const { return MeshBaseRelativeLocation; }
	UFUNCTION(BlueprintPure, Category = "Player") bool IsPointingAtLockableTarget() const;
	UFUNCTION(BlueprintPure, Category = "Player") float GetGravityScaleAttribute() const;
	float GetTerminalVelocity() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool GetIsConsumableNominationActive() const;
	UFUNCTION(BlueprintCallable, Category = "Player") void SetConsumableNominationActive(bool Value);
	UFUNCTION(BlueprintCallable, Category = "Player") void SetNoConsumableSwitchingPrototypeActive();
	UFUNCTION(BlueprintCallable, Category = "Player") void SetAimProfile(UAimProfileData* AimProfile);
	UFUNCTION(BlueprintPure, Category = "Player") UAimProfileData* GetCurrentAimProfile() const { return CurrentAimProfile; }
	bool WillLobbyDeviceSpawn() const { return LocalLobbyDeviceSpawn.WillSpawn; }
	static bool IsAutoPilotEnabled();
	static void SetAutoPilotEnabled(bool bEnabled);
	void EnterFirstPersonState();
	void ResetTriggerStates(bool bResetValues);
	virtual void SetClientMovementAuthority(bool bEnable) override;
	virtual void DashHoldEnded() override;

	// ---- Predicted movement: moves (PlayerCharacterMoveRecord.cpp), steps (PlayerCharacterMoveHooks.cpp)
	virtual void StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) override;
	virtual void ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove) override;
	virtual void ApplyMoveFlags(uint32 Flags) override;
	virtual void PrepareStateBeforeReplay() override;
	virtual void RestoreStateAfterReplay() override;
	virtual void StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData) override;
	virtual void ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData) override;
	virtual void UpdateStateBeforeMovement(float DeltaSeconds) override;
	virtual float GetCharacterMaxSpeed() const override;
	virtual void PostCharacterMovementUpdate(float DeltaSeconds, FVector OldLocation, FVector OldVelocity) override;
	// Locally controlled only: moves the character by Offset at its next step, the host when that move arrives.
	void AddPredictedWorldOffset(const FVector& Offset);
	// The melee's displacement for the step about to run, carried inside the step's own move. Taken
	// where the character's moves are simulated: on the controlling machine and, for a client's
	// character, on the host, whose copy of the melee works out the same displacement itself.
	void AddPendingMoveDelta(const FVector& Delta);
	// The longest push one move may carry to the host; the melee weapon's pushes stay under it.
	static constexpr float MaxWorldOffsetPerMove = 500.f;
	// An offset counts as a push once any component exceeds 1e-4; smaller ones add up until one does.
	static bool IsPush(const FVector& Offset)
	{
		return FMath::Abs(Offset.X) > 1e-4f || FMath::Abs(Offset.Y) > 1e-4f || FMath::Abs(Offset.Z) > 1e-4f;
	}
	// The floor below as the last movement step found it: its distance (-1: none within reach) and hit.
	float GetFloorDistance() const { return FloorDistance; }
	const FHitResult& GetFloorHitBelow() const { return FloorHitBelow; }

	// Every tick: ends the wait for the level once the controlling machine has it generated.
	bool UpdateLevelGenerationReady();
	// Picks the wanted ground movement type from the movement input.
	void UpdateTargetGroundMovementType();
	// Commits a ground movement type; the same type again changes nothing.
	void ApplyGroundMovementType(EGroundMovementType NewType);
	// Offers or withdraws the player's mesh as a particle resource.
	void SetMeshResourceEnabled(bool bEnable);

	// ---- Input bindings, analogue triggers and sprint input (PlayerCharacterInput.cpp)

	virtual void SetupPlayerInputComponent(UInputComponent* PlayerInputComponent) override;
	// Ignored unless the pawn is controlled here (or by nobody); the trigger is then re-read.
	UFUNCTION(BlueprintCallable, Category = "Player|Input") void SetTriggerSettings(ETriggerButton TriggerButton, const FInputTriggerSettings& TriggerSettings);
	UFUNCTION(BlueprintCallable, Category = "Player|Input") void ResetTriggerSettings(ETriggerButton TriggerButton);
	UFUNCTION(BlueprintCallable, Category = "Player|Input")
	void SetDefaultTriggerSettings(UInputTriggerSettingsDataAsset* TriggerSettingsAsset, ETriggerButton TriggerButton);
	// The trigger's state at Index (-1: the current one), or null.
	const FInputTriggerState* GetAimTriggerState(int32 Index = -1) const;
	const FInputTriggerState* GetFireTriggerState(int32 Index = -1) const;
	const FInputTriggerData& GetTriggerDataRight() const { return TriggerDataRight; }
	UFUNCTION(Server, Reliable, WithValidation) void ServerSetAimTriggerStateIndex(int32 NewState);
	UFUNCTION(Server, Reliable, WithValidation) void ServerSetFireTriggerStateIndex(int32 NewState);
	// Takes the user's control settings: sprint input type, axis helpers, swapped triggers and
	// where the alternate fire lies.
	UFUNCTION() void SaveGameModified(class UCorvainSaveGame* SaveGame);
	bool CanSprint() const;
	void StartSprinting();
	UFUNCTION(BlueprintPure, Category = "Player") bool IsSprinting() const { return bIsSprinting; }
	ESprintInputType GetSprintInputType() const { return SprintInputType; }

	// ---- Look and move sticks (PlayerCharacterLook.cpp); only for a locally controlled character

	virtual void HandleLookUpRateAxis(float Value) override;
	virtual void HandleMouseTurn(float Value) override;
	virtual void HandleMouseLookUp(float Value) override;
	virtual void HandleMoveForwardAxis(float Value) override;
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") bool IsFocusAiming() const;
	UPROPERTY(BlueprintReadOnly, Category = "Player|Input") FVector2D AimInputRaw = FVector2D::ZeroVector;
	// The shaped look input, at most 1 long.
	UPROPERTY(BlueprintReadOnly, Category = "Player|Input") FVector2D AimInput = FVector2D::ZeroVector;
	// Yaw (X) and pitch (Y) given to the controller this frame; the gun's recoil corrects by it.
	UPROPERTY(BlueprintReadOnly, Category = "Player|Input") FVector2D AimInputRotation = FVector2D::ZeroVector;
	// Seconds the look stick has been held at its edge.
	UPROPERTY(BlueprintReadOnly, Category = "Player|Input") float AimEdgeAcceleratedTimer = 0.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UCurveFloat* InputMagnitudeCurve = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UCurveFloat* MovementCurve = nullptr;

	// ---- Jump and landing (PlayerCharacterJump.cpp)

	// From the jump ability: jumps here and on every other machine when the character may jump.
	void RequestJump();
	// From the jump ability's input release: a short jump (or the old model's early stop).
	void RequestJumpStop();
	// The jump ability ended: the raised short-jump gravity ends with it.
	void CancelJump();
	UFUNCTION(BlueprintPure, Category = "Player|Jump") float GetJumpZVelocity() const;
	UFUNCTION(BlueprintPure, Category = "Player|Jump") bool HasDoubleJump() const;
	UFUNCTION(BlueprintCallable, Category = "Player|Jump") bool IsFallingHard() const;
	UFUNCTION(Server, Reliable, WithValidation) void ServerStartJump();
	UFUNCTION(NetMulticast, Reliable) void MulticastStartJump();
	virtual bool CanJumpInternal() const override;
	virtual void CheckJumpInput(float DeltaTime) override;
	virtual void ClearJumpInput(float DeltaTime) override;
	virtual void NotifyJumpApex() override;
	virtual void OnJumped() override;
	virtual void OnMovementModeChanged(EMovementMode PrevMovementMode, uint8 PreviousCustomMode = 0) override;
	virtual void Landed(const FHitResult& Hit) override;

	// ---- The firing wish and the raise of the selected gun (PlayerCharacterFiring.cpp)

	// The fire trigger's wish: raises the gun with a queued shot; the host learns the wish.
	UFUNCTION(BlueprintCallable, Category = "Player|Weapons") void SetWantsToFire(bool bNewWantsToFire);
	UFUNCTION(Server, Reliable, WithValidation) void ServerSetWantsToFire(bool bNewWantsToFire);
	// Raises the selected gun when it is down or going down; a client tells the host.
	void StartAiming(bool bQueueShot);
	UFUNCTION(Server, Reliable, WithValidation) void ServerStartAiming(bool bQueueShot);
	// Lowers the gun at once; called locally too, when a client also tells the host.
	UFUNCTION(Server, Reliable, WithValidation) void ServerStopAiming(bool bInterrupted);
	// Every frame: the raise, then the selected gun fires or stops (on the controlling machine).
	void UpdateWeapons(float DeltaSeconds);
	// The selected gun stops firing.
	void RequestStopFiringCurrentWeapon();
	// The gun is up or on its way, or a slot gun fires.
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") bool IsAiming() const { return AimState != EAimState::NONE || IsCurrentlyFiring(); }

	// ---- Camera and view (PlayerCharacterQueries.cpp), the aiming trace (PlayerCharacterAiming.cpp)

	// The local camera when controlled here, else the camera the controlling peer sent.
	UFUNCTION(BlueprintPure, Category = "Player") void GetCameraTransform(FVector& Location, FRotator& Rotation) const;
	// The axes of a camera rotation read from GetCameraTransform, remembered while it stays: every
	// enemy tracking this player asks about the same view in a frame.
	const FRotatorAxesCache::FAxes& GetCameraAxes(const FRotator& CameraRotation) const { return CameraAxesCache.Get(CameraRotation); }
	// The camera manager of the player controller, also through a player AI controller.
	UObject* GetControllerViewObject() const;
	// The follow camera's field of view while it is the view, else the camera manager's; -1 without either.
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") float GetCameraFOV() const;
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") FVector2D GetCrosshairOffset() const;
	// From the selected gun's muzzle towards the trace's hit, or its end when the hit lies off the aim.
	virtual FRotator GetAimDirRot() const override;
	virtual FRotator GetAimDirRotAtPosition(FVector Position) const override;
	virtual FVector GetAimingTraceHitLocation() const override { return AimingTraceHitLocation; }
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") FVector GetAimingTraceStartLocation() const { return AimingTraceStartLocation; }
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") FVector GetAimingTraceEndLocation() const { return AimingTraceEndLocation; }
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") FCurrentPlayerStatus GetCurrentPlayerStatus() const { return CurrentPlayerStatus; }
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") bool IsLockedOnToTarget() const;
	bool IsAimingOrReloading() const { return IsAiming() || (IsCurrentlyReloading() && !IsMeleeActive()); }
	// The crosshair shows only while this is false.
	bool IsCrosshairHidden() const;
	FRotator GetMovementInputRotation() const;
	UFUNCTION(BlueprintPure, Category = "Player|Aiming") bool GetForwardIntention(FRotator& OutRotation, float InputThreshold) const;
	// Every frame: the aiming trace on the controlling machine, the upper-body aim everywhere.
	void UpdateShootingRot();
	// Every frame: the snapshot of the player's condition the animation reads.
	void UpdatePlayerStatus(float DeltaSeconds);
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Aiming") FHitResult AimingTraceHit;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Aiming") FRotator UpperBodyAimingRotation = FRotator::ZeroRotator;

	// ---- What the player movement asks of the character

	// Turns the body towards the aim, the movement or the acceleration in the air (PlayerCharacterRotation.cpp).
	UFUNCTION(BlueprintCallable, Category = "Player") void UpdateCharacterRotation(float DeltaTime);
	// The auto-pilot (PlayerCharacterAutoPilot.cpp): its path-following velocity taken as the
	// player's own stick input; the end of its move; the step itself, run by the tick.
	void AddAIPathMoveInput(FVector MoveVelocity);
	void OnAIMoveFinished(FAIRequestID RequestID, const struct FPathFollowingResult& Result);
	void UpdatePlayerAI(float DeltaSeconds);
	// (PlayerCharacterAutoPilotExit.cpp) Sends the auto-pilot to the biome's exit at Location: it
	// goes there room by room and uses it, rather than roam; cleared, it roams again.
	void SetAIExitGoal(const FVector& Location);
	void ClearAIExitGoal();
	bool HasAIExitGoal() const { return bAIExitGoal; }
	void StopAIMove();
	void FindAICollectibleTarget();
	// "AutoPilot: visited N rooms, K enemies killed", once, when the run or play ends for a
	// character it drove.
	void LogSummary();
	// True while the dash component runs a dash.
	UFUNCTION(BlueprintPure, Category = "Player") bool IsDashing() const;
	// From the start of a ledge vault until it stops (its warped part included).
	UFUNCTION(BlueprintPure, Category = "Player|Vault") bool IsVaulting() const { return bIsVaulting || bMotionWarpActive; }
	// Puts the capsule on the ledge at once; the mesh follows by the warp its height and fall choose (PlayerCharacterVault.cpp).
	UFUNCTION(BlueprintCallable, Category = "Player|Vault")
	void StartLedgeVault(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ, bool bGroundVault);
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerStartLedgeVault(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ, bool bGroundVault);
	UFUNCTION(NetMulticast, Reliable, WithValidation)
	void MulticastStartLedgeVault(FVector StartLocation, FVector TargetLocation, float RotationYaw, float AnimationHeight, float RealizedVelZ, bool bGroundVault);
	UFUNCTION() void UpdateLedgeVault(float DeltaSeconds);
	UPROPERTY(EditDefaultsOnly, Category = "Player|Vault") UMotionWarpData* WarpDataVault1m = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Vault") UMotionWarpData* WarpDataVault1mAndHalf = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Vault") UMotionWarpData* WarpDataVault2m = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Vault") UMotionWarpData* WarpDataVaultHardFall = nullptr;
	UPROPERTY(Transient) UMotionWarpData* VaultMotionWarpData = nullptr;
	UPROPERTY(Transient) UMotionWarpData* CurrentMotionWarpData = nullptr;

	// The mesh displaced from the capsule (a step, a floor correction, a vault), then eased back at
	// InterpSpeed (constant rate or exponential). Clamped by "corvain__player__mesh_offset_max";
	// nothing before begin play, nothing below one unit unless added to the running offset.
	bool SetRelativeMeshOffset(FVector Offset, bool bLocalSpace, float InterpSpeed, bool bAdditive, bool bConstantInterp);
	// One frame of the offset's return; called by the tick.
	void UpdateMeshOffset(float DeltaSeconds);
	void ResetMeshOffset();
	// The gravity scales a client's move record may carry, from the host's own jump state and
	// gravity attribute (a short jump lowers it only in the rise of a jump just started; PlayerCharacterJump.cpp).
	void GetGravityScaleRange(float& OutMin, float& OutMax) const;
	// The slopes under the character and the ledge drops round it, read a frame after they were
	// asked; run by the tick (PlayerCharacterFloorProbes.cpp).
	void UpdateFloorProbes(float DeltaSeconds);

	// ---- Existing services of the run flow, statics and damage road

	virtual bool GetWantsToFire() const override { return bWantsToFire; }
	virtual bool IsFiring() const override { return bIsFiring; }
	// Authority: records whether the player appears at a lobby device.
	void SetupLobbyDeviceSpawn(bool bUseDevice, ASocialLobbyDevice* Device);
	UCorvainPersistentDataComponent* GetPersistentDataComponent() const { return PersistentDataComponent; }
	// True stops the character's movement; false sets it walking again.
	UFUNCTION(BlueprintCallable, Category = "Player") void FreezePlayer(bool bFreeze);

	// ---- Weapons held (PlayerCharacterWeapons.cpp)

	// CurrentGun, CurrentMeleeWeapon or CurrentSuperWeapon by category; may be null.
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") APlayerWeapon* GetCurrentWeapon(EWeaponCategory InCategory) const;
	// The gun that fires: a live super weapon, else the current gun; may be null.
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") APlayerGun* GetSelectedGun() const;
	// The live current gun or super weapon fires (or reloads).
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") bool IsCurrentlyFiring() const;
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") bool IsCurrentlyReloading() const;
	// Combat gates; a blocking meta-modifier is one that is live and has the named flag.
	bool IsCombatAllowed() const;
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") bool IsFireWeaponAllowed() const;
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") bool IsFocusAimAllowed() const;
	UFUNCTION(BlueprintPure, Category = "Player|Weapons") bool IsLockOnAllowed() const;
	// Asked by weapon pickups.
	bool CanChangeWeapon() const;
	virtual bool IsInteractionBlocked() const override;
	// Authority: the default gun (behind the "PistolIntro" flag) and melee weapon, replacing the held ones.
	UFUNCTION(BlueprintCallable, Category = "Player|Weapons") void GiveDefaultWeapons(bool bMainWeapon, bool bMeleeWeapon);
	// Authority: puts a spawned weapon into its category's slot; the previous one is destroyed on request.
	UFUNCTION() void CollectWeaponObject(APlayerWeapon* WeaponObject, bool bDestroyCurrentWeapon, APlayerWeapon* PreviousWeapon);
	// Authority: spawns the class and collects it; the slot's previous weapon is always destroyed.
	UFUNCTION() void CollectWeaponClass(TSubclassOf<APlayerWeapon> WeaponClass, bool bDestroyCurrentWeapon);
	// Authority: spawns the class with the pickup's spawn arguments and meta-modifiers and collects it.
	APlayerWeapon* SpawnAndCollectWeapon(TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& SpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& MetaModifiers, bool bDestroyCurrentWeapon);
	// Authority: a pickup's weapon (object or class) takes its slot; the weapon held there is put
	// down as a pickup of its own, or destroyed when the new one's pickup says so.
	void SwapWeapon(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& SpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& MetaModifiers);
	// Takes the weapon out of its slot: destroyed, or handed to a new pickup, or just dropped.
	void DropWeapon(APlayerWeapon* Weapon, bool bDestroy, bool bSpawnPickup);
	UFUNCTION() void DropWeaponWithTransform(APlayerWeapon* WeaponObject, FTransform Transform);
	// The held super weapon goes (dropped, gone after Lifespan seconds, 1 when not above 0); the main gun is selected again.
	UFUNCTION(BlueprintCallable, Category = "Player|Weapons") void ExpireSuperWeapon(APlayerWeapon* WeaponObject, float Lifespan);
	UFUNCTION(NetMulticast, Reliable) void MulticastSetWeaponsVisibility(bool bVisible);
	virtual void AttachGun_Implementation(AActor* Weapon) override;
	// The reload request for the selected gun.
	virtual void OnReloadPressed() override;
	virtual float GetDamageMultiplier(const AGunBase* Gun) const override;
	virtual float GetMostDamageMultiplier(const AGunBase* Gun) const override;
	virtual float GetDamageTakenMultiplier() const override;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Player|Weapons") TSubclassOf<APlayerGun> DefaultGun;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Weapons") TSubclassOf<AMeleeWeaponBase> DefaultMeleeWeapon;
	UPROPERTY(ReplicatedUsing = OnRep_CurrentGun, Transient, BlueprintReadOnly, Category = "Player|Weapons") APlayerGun* CurrentGun = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_CurrentMeleeWeapon, Transient, BlueprintReadOnly, Category = "Player|Weapons") AMeleeWeaponBase* CurrentMeleeWeapon = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_CurrentSuperWeapon, Transient, BlueprintReadOnly, Category = "Player|Weapons") APlayerGun* CurrentSuperWeapon = nullptr;
	// A slot gun fires; refreshed by the weapon step every frame.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|Weapons") bool bIsFiring = false;

	// ---- Saved state: the suspend record; a weapon slot as its class path and spawn arguments (PlayerCharacterSavedState.cpp)
	void SavePlayerStateSaveData(FPlayerStateSaveData& Data);
	void LoadPlayerStateSaveData(FPlayerStateSaveData& Data);
	void SerializeWeaponSlot(APlayerWeapon*& Slot, FArchive& Archive);
	virtual void SerializePersistentData(FArchive& Ar) override;
	UPROPERTY(BlueprintReadWrite, Category = "Player") FPlayerFootstepData PlayerFootstepData;

	// ---- Steps of other topics that the life cycle and the tick call: the setup (PlayerCharacterInitialSetup.cpp),
	// the vault (PlayerCharacterVault.cpp), the teleport (PlayerCharacterTeleport.cpp), the movement settings
	// (PlayerCharacterMoveHooks.cpp); the feedback and visibility name theirs below, the level-generation wait and the
	// scan are the visibility's.

	void RequestInitialSetup(); // Once this machine's player drives the character and has the save game; told to the other machines.
	UFUNCTION() void CheckLedgeVault();
	UFUNCTION(BlueprintCallable, Category = "Player|Vault") void StopLedgeVault();
	void UpdateTeleport(float DeltaSeconds);
	void ApplyMovementSettings();
	// PlayerCharacterFeedback.cpp
	void UpdateAudioParameters(float DeltaSeconds);
	virtual void UpdatePlayerMaterialParameters(float DeltaSeconds) override;
	// Keeps the character out of play (no movement, hidden, by "Quillark.Player.DisabledWhileWaitingForLevelGen"
	// without collision) while its machine generates the level; undone once.
	void SetWaitingForLevelGen(bool bWaiting);
	UFUNCTION() void StartScanning(UDiscoverableComponent* Discoverable);
	UFUNCTION() void StopScanning(UDiscoverableComponent* Discoverable);
	// The character's own reason to hide (or show) itself; other reasons keep theirs (PlayerCharacterVisibility.cpp).
	UFUNCTION(BlueprintCallable, Category = "Player") void SetVisibility(bool bVisible);
	// The other reasons, each its own tag: cinematics, first person (everywhere, and only on this machine), the glitch.
	UFUNCTION(BlueprintCallable, Category = "Player") void SetCinematicVisibility(bool bVisible);
	UFUNCTION(BlueprintCallable, Category = "Player") void SetFirstPersonVisibility(bool bVisible);
	UFUNCTION(BlueprintCallable, Category = "Player") void SetLocalFirstPersonVisibility(bool bVisible);
	UFUNCTION(BlueprintCallable, Category = "Player") void SetGlitchedVisibility(bool bVisible);
	// The character's own reason to switch its collision off; the glitch swaps the collision profiles instead.
	UFUNCTION(BlueprintCallable, Category = "Player") void SetCollision(bool bCollisionEnabled);
	UFUNCTION(BlueprintCallable, Category = "Player") void SetGlitchedCollision(bool bCollisionEnabled);
	UFUNCTION(BlueprintCallable, Category = "Player") void SetGlitchState(EPlayerGlitchState State, EPlayerGlitchTarget Target);
	virtual void SetPlayModeActive(bool bActive) override;
	// More than no enemy of the world is aggressive towards the character.
	UFUNCTION(BlueprintPure, Category = "Player") bool IsInCombat() const;
	// Whether no reason hides the character, and whether none switches its collision off.
	UFUNCTION(BlueprintPure, Category = "Player") bool IsVisible() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsCollisionEnabled() const;
	// Whether enemies may see and target the character; whether a hazard holds it.
	UFUNCTION(BlueprintPure, Category = "Player") bool IsVisibleToEnemies() const;
	UFUNCTION(BlueprintPure, Category = "Player") bool IsImmobilized() const;
	// Custom depth on every mesh component of Actor, remembered for the next change.
	void SetCustomDepthStencilVals(AActor* Actor, int32 StencilValue, ERendererStencilMask StencilMask, bool bEnabled);

	// ---- Suits (PlayerCharacterSuit.cpp)
	// Asks the player asset manager for the suit (the worn one: withdraws a waiting request).
	UFUNCTION(BlueprintCallable, Category = "Player|Suit") void RequestSuit(ESuitType NewSuit);
	// The loaded suit, worn unless hidden, not collidable or out of play (the request then stays).
	bool ApplySuitToPlayer(ESuitType Suit, UPlayerSuitData* Data);
	// Dresses the character in the suit's body and attachments and names it in the setup data;
	// false (nothing changed) without the suit's body mesh.
	bool ApplySuit(ESuitType OldSuit, ESuitType NewSuit, UPlayerSuitData* Data);
	// The parameter on the body's materials, the attachments' or both.
	UFUNCTION(BlueprintCallable, Category = "Player|Suit") void SetPlayerMaterialParam(EPlayerMeshTypes MeshType, FName ParameterName, EMaterialParamType ParamType,
		float ScalarValue, FVector VectorValue, FLinearColor Vector4Value, UTexture* TextureValue);
	UFUNCTION(BlueprintPure, Category = "Player|Suit") ESuitType GetCurrentSuitType() const { return CurrentSuitType; }
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|Suit") TArray<UStaticMeshComponent*> AttachmentMeshComps;
	UPROPERTY(BlueprintAssignable, Category = "Player|Suit") FPlayerSuitAppliedSignature OnSuitApplied;

	// ---- Teleports between devices and to free locations (PlayerCharacterTeleport.cpp)
	UFUNCTION(Server, Reliable, WithValidation) void ServerBeginTeleport(class UTeleporterHandler* TeleportOrigin, class UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation);
	UFUNCTION(NetMulticast, Reliable) void MulticastBeginTeleport(UTeleporterHandler* TeleportOrigin, UTeleporterHandler* TeleportDestination, FVector OverrideDestinationLocation);
	UFUNCTION(Server, Reliable, WithValidation) void ServerEndTeleport();
	UFUNCTION(NetMulticast, Reliable) void MulticastEndTeleport(FVector TargetLocation);
	// Ends a running teleport at once, arriving at the origin's spot (a cinematic starts).
	void InterruptTeleport();
	// Content teleports the player through this too: the pre-teleport place is kept and the room
	// at the destination entered.
	UFUNCTION(BlueprintCallable, Category = "Player")
	virtual bool TeleportTo(const FVector& DestLocation, const FRotator& DestRotation, bool bIsATest = false, bool bNoCheck = false) override;
	virtual void TeleportSucceeded(bool bIsATest) override;
	// Back at the suspended run's safe location once the player's room is ready; false before.
	UFUNCTION(BlueprintCallable, Category = "Player|Teleport") bool RestoreSafeLocation();
	// What a teleport plays on the character, and the class of its own tether teleporter.
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") TSubclassOf<UGameplayEffect> TeleportGameplayEffect;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") UAkAudioEvent* TeleportDepartureSoundEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") UAkAudioEvent* TeleportArrivalSoundEvent = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Teleport") TSoftClassPtr<ATeleport> TetherTeleportClass;
	UPROPERTY(Transient) class UKZWParticleComponent* TeleportPfx = nullptr;
	UPROPERTY(Transient) UTeleporterHandler* CurrentTeleportOrigin = nullptr;
	UPROPERTY(Transient) UTeleporterHandler* CurrentTeleportDestination = nullptr;

	// ---- Pings for the partner (PlayerCharacterPings.cpp); a ping id names the same ping on every machine
	// Pings Actor through the host with a new id, which it returns.
	FGuid PingActor(AActor* Actor);
	UFUNCTION(Server, Reliable, WithValidation) void ServerPingActor(AActor* Actor, FGuid PingGuid);
	UFUNCTION(Server, Reliable, WithValidation) void ServerPingLocation(FVector Location, FVector Normal, FGuid PingGuid);
	UFUNCTION(Server, Reliable, WithValidation) void ServerCancelPing(FGuid PingGuid);
	UFUNCTION(Server, Reliable, WithValidation) void ServerCancelAllPings();
	UFUNCTION(NetMulticast, Reliable) void MulticastPingActor(AActor* Actor, FGuid PingGuid);
	UFUNCTION(NetMulticast, Reliable) void MulticastPingLocation(FVector Location, FVector Normal, FGuid PingGuid);
	UFUNCTION(NetMulticast, Reliable) void MulticastCancelPing(FGuid PingGuid);
	UFUNCTION(NetMulticast, Reliable) void MulticastCancelAllPings();
	// The marker spawned where a location is pinged.
	UPROPERTY(EditDefaultsOnly, Category = "Player|Ping") TSubclassOf<AActor> LocationPingActor;

	// ---- Rooms (PlayerCharacterRooms.cpp)

	// Every frame: the authority's room of the character, then the rooms that became ready here.
	void UpdateRoomIndex();
	UFUNCTION(BlueprintCallable, Category = "Player|Rooms") void EnteredRoom(int32 RoomIndex);
	bool IsRoomGameReady(int32 RoomIndex) const;
	UFUNCTION(BlueprintPure, Category = "Player|Rooms") int32 GetCurrentRoomIndex() const { return CurrentRoomIndex; }
	// The room at the character's position (the resume point's while one is restored), else DefaultRoomIndex.
	int32 GetPlayerRoomIndex(int32 DefaultRoomIndex) const;
	UFUNCTION(BlueprintCallable, Category = "Player|Rooms") bool IsPlayerRoomReady() const;
	UFUNCTION(Server, Reliable, WithValidation) void RequestServerRoomIndex();
	UFUNCTION(Client, Reliable) void SendServerRoomIndex(int32 Index);
	UPROPERTY(BlueprintReadOnly, Category = "Player|Rooms") bool bHasLeftStartRoom = false;

	// ---- Co-op downing and revive (PlayerCharacterDowning.cpp), death and damage (PlayerCharacterDeath.cpp)
	// The only writer of DownedState; the interactor, the effects and the map marker follow it.
	UFUNCTION(BlueprintCallable, Category = "Player|Coop") void SetDownedState(EDownedState DownState);
	UFUNCTION(BlueprintPure, Category = "Player|Coop") EDownedState GetDownedState() const { return DownedState; }
	UFUNCTION(BlueprintCallable, Category = "Player|Coop") void SetDownedReviver(APlayerCharacter* Reviver) { DownedReviver = Reviver; }
	UFUNCTION(BlueprintPure, Category = "Player|Coop") APlayerCharacter* GetDownedReviver() const { return DownedReviver; }
	// A co-op run whose other player still counts as alive.
	UFUNCTION(BlueprintPure, Category = "Player|Coop") bool ShouldDeathCauseDowning() const;
	UFUNCTION(BlueprintCallable, Category = "Player|Coop") void SetIsBeingRevived(bool IsBeingRevived, APlayerCharacter* RevivedBy, float Progress, float ProgressRate);
	UFUNCTION(BlueprintCallable, Category = "Player|Coop") void LocalSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate);
	UFUNCTION(BlueprintCallable, Category = "Player|Coop") void SyncedSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate);
	UFUNCTION(Server, Reliable, WithValidation) void ServerSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate);
	UFUNCTION(NetMulticast, Reliable) void MulticastSetRevivingCharacter(bool IsReviving, APlayerCharacter* ToRevive, float Progress, float ProgressRate);
	// The interactor's use: the partner behind InteractingController revives this character.
	UFUNCTION() void OnReviveInteract(AController* InteractingController);
	// Authority, while dead: heals (fully when not above 0), protects and brings the character back.
	UFUNCTION(BlueprintCallable, Category = "Player|Coop") void ReviveCharacter(float AfterReviveHealth, bool bTeleportRequired);
	void FinishRevive(APlayerCharacter* Reviver, float AfterReviveHealth, bool bTeleportRequired) { ReviveCharacter(AfterReviveHealth, bTeleportRequired); }
	UFUNCTION(NetMulticast, Reliable, BlueprintCallable, Category = "Player|Coop") void MulticastReviveCharacter(bool bTeleportRequired, FVector SafeLocation);
	// What downing and reviving apply, and the interactor a downed character offers its partner.
	UPROPERTY(EditDefaultsOnly, Category = "Revive") TArray<TSubclassOf<UGameplayEffect>> DownedGameplayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "Revive") TArray<TSubclassOf<UGameplayEffect>> RevivingAllyGameplayEffects;
	UPROPERTY(EditAnywhere, Category = "Revive") TSubclassOf<APlayerCharacterReviveInteractor> ReviveInteractorClass;
	// A death nothing else took; the character is dying until DeathHandled.
	UFUNCTION(BlueprintCallable, Category = "Player|Death") void HandlePlayerDeath(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	void DeathHandled(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	// The staggered actor's health found this player's hit filled its stun bar; a gone actor is ignored.
	void NotifyStaggeredActor(AActor* StaggeredActor, const FCorvainDamageEvent& DamageEvent);
	bool IsDying() const { return bIsDying; }
	UFUNCTION(BlueprintImplementableEvent, Category = "Player|Death") void UnlockTrophy(FName TrophyName, float Progress);
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|Death") class UPlayerKZWParticleComponent* MaxHealthIncreasedParticleComponent = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Death") TSubclassOf<UGameplayEffect> LowHealthGameplayEffect;

	// ---- Components

	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") ULockOnComponent* LockOnComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UInventory* Inventory = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UDashAbilityComponent* DashAbilityComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UHookShotAbilityComponent* HookShotAbilityComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UAIPerceptionStimuliSourceComponent* AIPerceptionStimuliSource = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UMinimapObject* MinimapObject = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UPlayerSanityComponent* PlayerSanity = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UProficiencyComponent* ProficiencyComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UPlayerAbilitySystemComponent* AbilitySystemComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UDamageTargetListenerComponent* DamageTargetListenerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UAdrenalineComponent* AdrenalineComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UAkComponent* Sounds = nullptr;
	// The falling loop the audio manager plays on Sounds while the character falls fast, and the
	// parameter that takes the fall speed.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Audio") class UAkAudioEvent* MidAirLoopSfx = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Audio") class UAkAudioEvent* MidAirLoopStop = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Audio") FName FallingSpeedRTPC;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UTimeDilationComponent* TimeDilationComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UActorControllerComponent* ActorControllerComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class USafeLocationComponent* SafeLocationComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") USimpleAttributeComponent* MaxHealthUpgrade = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UPathFollowingComponent* AIPathFollowingComponent = nullptr;
	// The auto-pilot's collectible (held weakly: a pickup that goes never dangles) and its path filter.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|AutoPilot") TWeakObjectPtr<ACollectibleBase> AITargetCollectible;
	UPROPERTY(EditDefaultsOnly, Category = "Player|AutoPilot") TSubclassOf<class UNavigationQueryFilter> AIMovementFilter;
	// The auto-pilot's own record (PlayerCharacterAutoPilot.cpp). Nothing resets it when the
	// auto-pilot is switched off: the step just stops running.
	EPlayerAIState AIState = EPlayerAIState::Idle;
	// The room being travelled to; -1 before the first pick and after arrival.
	int32 AITargetRoom = -1;
	// Every room of the current map the character stood in while the auto-pilot ran; a map that
	// follows (the next biome's) numbers its rooms afresh, so the rooms of the maps before are
	// only counted.
	TSet<int32> AIVisitedRooms;
	TWeakObjectPtr<const ULevelGenMapIngame> AIVisitedMap;
	bool bAIVisitedMapKnown = false;
	int32 AIRoomsVisitedOnEarlierMaps = 0;
	// Where the auto-pilot wants to go this frame; zero until a target was chosen.
	FVector AITargetLocation = FVector::ZeroVector;
	FVector AIPathGoal = FVector::ZeroVector;
	// The target the current path was searched for.
	FVector AILastPathTarget = FVector::ZeroVector;
	TSharedPtr<FNavigationPath, ESPMode::ThreadSafe> AIPath;
	bool bAIHasPath = false;
	FAIRequestID AIMoveRequestId;
	FPlayerAIPositionHistory AIPositionHistory;
	// Every collectible chosen once, never chosen again; weak, so a pickup that goes leaves no
	// dangling entry.
	TSet<TWeakObjectPtr<ACollectibleBase>> AITargetedCollectibles;
	// The root location of the last combat step: the direction of travel comes from it.
	FVector AILastLocation = FVector::ZeroVector;
	bool bAIWaitingForRoom = false;
	// Counters that grow with time.
	float AIIdleTimer = 0.f;
	float AIRepathTimer = 0.f;
	float AICollectTimer = 0.f;
	float AIMeleeTimer = 0.f;
	// Counters that run down.
	float AIJumpTimer = 0.f;
	float AIInteractTimer = 0.f;
	float AIDiscoverTimer = 0.f;
	float AIDashCooldown = 0.f;
	float AIHookShotCooldown = 0.f;
	// What the log tells of the run: the room the step last stood in, the kills made while the
	// auto-pilot ran, and whether its summary was told (once, at the run's end or the character's).
	int32 AILoggedRoom = -1;
	int32 AIEnemiesKilled = 0;
	bool bAISummaryLogged = false;
	// The biome's exit the auto-pilot makes for, once told to (PlayerCharacterAutoPilotExit.cpp).
	FVector AIExitLocation = FVector::ZeroVector;
	bool bAIExitGoal = false;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UExtraLifeComponent* ExtraLifeComponent = nullptr;
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class ULevelGenStreamingFocus* TeleportStreamFocus = nullptr;
	// Serialises the character's state for the level hand-over and begin play.
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") UCorvainPersistentDataComponent* PersistentDataComponent = nullptr;
	// Where every loot request of this player goes.
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") ULootSpawnerComponent* LootSpawner = nullptr;
	// Pulls the pickups around the player in.
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") USuckerComponent* Sucker = nullptr;

	// Found at begin play, not created.
	UPROPERTY(VisibleAnywhere, Instanced, BlueprintReadOnly, Category = "Components") class UFocusAimComponent* FocusAimComponent = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Components") class UV3LookAtComponent* LookAtComponent = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Components") class UPlayerAnimInstance* PlayerAnimInstance = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player") class ACorvainGameState* CachedGameState = nullptr;
	UPROPERTY(EditDefaultsOnly, EditConst, BlueprintReadOnly, Category = "Player") class APlayerFollowCamera* FollowCameraActor = nullptr;
	// Keeps the partner's camera out of this character; made by the initial set-up.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player") UCapsuleComponent* RemotePlayerCameraBlocker = nullptr;
	// ---- Settings and state of the class

	// The main gun is given at spawn; the default weapons' upgrade slots.
	UPROPERTY() bool bGiveDefaultPrimaryWeaponOnSpawn = true;
	UPROPERTY(EditDefaultsOnly, Category = "Player") int32 DefaultGunUpgradeSlots = 1;
	UPROPERTY(EditDefaultsOnly, Category = "Player") int32 DefaultMeleeWeaponUpgradeSlots = 3;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Player") float MaxHealthIncreaseAmount = 0.45f;
	// The sprint: what allows it and how the move stick's double press starts it, and whether it runs.
	UPROPERTY(EditDefaultsOnly, Category = "Player") float MoveDoublePressThreshold = 1.5f;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bMoveDoublePressActive = true;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bIsSprintingAllowed = true;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bIsSprinting = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bSprintButtonHeld = false;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bNoConsumableSwitchingActive = true;
	UPROPERTY(Replicated) bool bWantsToSprint = false;
	// The montages the character waits to play once the owner's move reports them: a loot box
	// opened, a door unlocked, an enemy's grab begun.
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bLootBoxOpenPending = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bDoorUnlockPending = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bIsEnemyGrabStartPending = false;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float PingCooldown = 1.f;
	// The check that brings back a character stuck out of reach of the ground.
	UPROPERTY(EditAnywhere, EditConst, Category = "Player") float DelayStuckRespawn = 2.f;
	UPROPERTY(EditAnywhere, EditConst, Category = "Player") bool EnableStuckCheck = true;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float DoubleJumpZVelocity = 1800.f;
	// When and where the current jump started, and how long the character has been falling.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|Jump") float JumpStartTime = -1.f;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|Jump") FVector JumpStartLocation = FVector::ZeroVector;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player|Jump") float FallDuration = 0.f;
	// The button was released during a jump (new model); a predicted move carries it.
	UPROPERTY(BlueprintReadOnly, Category = "Player|Jump") bool bReleasedJump = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bIsGrounded = false;
	UPROPERTY(ReplicatedUsing = OnRep_ServerRoomIndex) int32 ServerRoomIndex = -1;
	// How the drops at the ledges around the character are looked for.
	UPROPERTY(EditDefaultsOnly, Category = "Player") bool bUpdateLedgesOnlyOnGround = true;
	UPROPERTY(EditDefaultsOnly, Category = "Player") int32 LedgeDropSectionCount = 2;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float LedgeDropArcAngle = 360.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float LedgeDropMinDistance = 40.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float LedgeDropMaxDistance = 500.f;
	UPROPERTY(EditDefaultsOnly, Category = "Player") float LedgeDropHeightTraceLength = 1000.f;
	// The drops detected at the ledges around the character (none until the ledge scan exists).
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Player") TArray<FLedgeDropData> LedgeDrops;
	UPROPERTY(Transient) float CurrentGravityScale = 1.f;
	UPROPERTY() float ActiveGravityScale = 1.f;
	UPROPERTY(EditAnywhere, Category = "Player") bool bCanBeSeenByEnemies = true;
	// Applied while a hazard holds the character, and while it scans; whether the environment is scanned at all.
	UPROPERTY(EditDefaultsOnly, Category = "Player") TArray<TSubclassOf<UGameplayEffect>> ImmobilizedEnemyGameplayEffects;
	UPROPERTY(EditDefaultsOnly, Category = "Player") TArray<TSubclassOf<UGameplayEffect>> ScanningGameplayEffects;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bShouldEnvironmentScan = true;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player") bool bCinematicMode = false;
	UPROPERTY(ReplicatedUsing = OnRep_CinematicModeHidePlayer, BlueprintReadOnly, Category = "Player") bool bCinematicModeHidePlayer = false;
	UPROPERTY(EditDefaultsOnly, Category = "Player") FName SuitAttachmentName = FName(TEXT("SuitAttachment"));
	UPROPERTY(Transient) FTransform MeshInitialTransform;
	// The aim settings: the class's default, an override that wins over it, and the active one.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Aiming") UAimProfileData* DefaultAimProfile = nullptr;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Aiming") UAimProfileData* OverrideAimProfile = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Aiming") UAimProfileData* CurrentAimProfile = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player") UAkAudioEvent* HealedAudioEvent = nullptr;

	// Replicated to every peer.
	UPROPERTY(Replicated) float CameraDefaultPitch = 0.f;
	UPROPERTY(ReplicatedUsing = OnRep_AimTriggerStateIndex) int32 AimTriggerStateIndex = 0;
	UPROPERTY(ReplicatedUsing = OnRep_FireTriggerStateIndex) int32 FireTriggerStateIndex = 0;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Aiming") EAimState AimState = EAimState::NONE;
	UPROPERTY(ReplicatedUsing = OnRep_DownedState, BlueprintReadOnly, Category = "Player") EDownedState DownedState = EDownedState::Alive;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player") APlayerCharacter* DownedReviver = nullptr;
	UPROPERTY(ReplicatedUsing = OnRep_InFirstPerson, BlueprintReadOnly, Category = "Player") bool bInFirstPerson = false;
	UPROPERTY(Replicated) bool bForceClientAuthority = false;
	UPROPERTY(ReplicatedUsing = OnRep_LobbyDeviceSpawn, BlueprintReadOnly, Category = "Lobby") FLobbyDeviceSpawnLocation ReplicatedLobbyDeviceSpawn;
	UPROPERTY(BlueprintReadOnly, Category = "Lobby") FLobbyDeviceSpawnLocation LocalLobbyDeviceSpawn;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player") bool bFellOffCliff = false;
	// The player's own teleporter for free map locations; made on the authority once its class loaded.
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Teleport") ATeleport* TetherTeleporter = nullptr;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player") bool bClientHasInitiatedRevive = false;

	// Replicated to every peer but the owner, whose machine writes its own.
	UPROPERTY(Replicated) bool bLevelFullyGeneratedOnClient = false;
	UPROPERTY(Replicated) FVector RemoteCameraLocation = FVector::ZeroVector;
	UPROPERTY(Replicated) FRotator RemoteCameraRotation = FRotator::ZeroRotator;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player") FVector MovementInputWorldSpace = FVector::ZeroVector;
	UPROPERTY(Replicated, BlueprintReadOnly, Category = "Player") EGroundMovementType GroundMovementType = EGroundMovementType::Idle;
	UPROPERTY(Replicated) bool bWantsToFire = false;
	UPROPERTY(Replicated, Transient, BlueprintReadOnly, Category = "Aiming") FVector AimingTraceStartLocation = FVector::ZeroVector;
	UPROPERTY(Replicated, Transient) FVector AimingTraceEndLocation = FVector::ZeroVector;
	UPROPERTY(Replicated, Transient) FVector AimingTraceHitLocation = FVector::ZeroVector;

	// Not replicated.
	// Reload minigames won in a row on this machine; a failure starts again from 0.
	int32 ConsecutiveReloadMinigameSuccesses = 0;
	// What the movement input asks for: the ground movement type, whether there is input, and the
	// rotations the body turns towards; the normal of the last movement collision.
	UPROPERTY(BlueprintReadOnly, Category = "Player") EGroundMovementType TargetGroundMovementType = EGroundMovementType::Idle;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bHasGroundMovementInput = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FVector MovementCollisionNormal = FVector::ZeroVector;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FRotator DesiredRotation = FRotator::ZeroRotator;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FRotator MovementTargetRotation = FRotator::ZeroRotator;
	UPROPERTY(BlueprintReadOnly, Category = "Player") TArray<uint8> DefaultPlayerState;
	UPROPERTY(BlueprintReadOnly, Category = "Player") FCurrentPlayerStatus CurrentPlayerStatus;
	UPROPERTY(BlueprintReadWrite, Category = "Player") bool bWhatIsThisMode = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bMotionWarpActive = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bTeleporting = false;
	UPROPERTY(BlueprintReadOnly, Category = "Player") bool bRestoreStreamingFocus = false;
	// Who revives whom, and how far along: this character reviving its partner, or being revived.
	UPROPERTY(BlueprintReadOnly, Category = "Revive") float ReviveProgress = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") float ReviveProgressRate = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") bool bIsRevivingCharacter = false;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") APlayerCharacter* CharacterToRevive = nullptr;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") bool bIsBeingRevived = false;
	UPROPERTY(BlueprintReadOnly, Category = "Revive") APlayerCharacter* BeingRevivedByCharacter = nullptr;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Revive") APlayerCharacterReviveInteractor* ReviveInteractor = nullptr;

	// ---- Events

	UPROPERTY(BlueprintAssignable, Category = "Player|Visibility") FPlayerCharacterPlayerSignature OnVisibilityChangedEvent;
	UPROPERTY(BlueprintAssignable, Category = "Player|Visibility") FPlayerCharacterNewValueSignature OnCinematicModeChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Visibility") FPlayerCharacterNewValueSignature MeshResourceEnabled;
	UPROPERTY(BlueprintAssignable, Category = "Player|Possession") FPlayerCharacterPlayerSignature OnPossessionChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerDownedStateChangedSignature OnDownedStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerSimpleDownedStateSignature OnSimpleDownedStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerSimpleDownedStateSignature OnDownedStateAboutToBeChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerRevivingStateChangedSignature OnRevivingStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerBeganRevivingSignature OnPlayerBeganRevivingSomeone;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerEndedRevivingSignature OnPlayerEndedRevivingSomeone;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerDeathHandlingSignature OnDeathHandling;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerDeathHandlingSignature OnDeathHandled;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerExtraLifeSignature OnExtraLife;
	UPROPERTY(BlueprintAssignable, Category = "Player|Coop") FPlayerExtraLifeSignature OnExtraLifeTeleport;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerCharacterPlayerSignature NotifyAnimLeftFootDown;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerCharacterPlayerSignature NotifyAnimRightFootDown;
	UFUNCTION(BlueprintCallable, Category = "Player|Movement") void AnimationReportLeftFootDown();
	UFUNCTION(BlueprintCallable, Category = "Player|Movement") void AnimationReportRightFootDown();
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerDashCooldownSignature OnPlayerDashCooldownChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerLandedSignature OnPlayerLanded;
	// While anything is bound, a landing is handed to it instead: no hard landing, no OnPlayerLanded.
	FPlayerLandedOverrideSignature LandedOverrideDelegate;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerJumpedSignature OnPlayerJumped;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerFellOutOfWorldSignature OnFellOutOfWorld;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerGroundMovementChangedSignature OnGroundMovementChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FGenericBoolSignature OnSprintInput;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FGenericBoolSignature OnSprintingChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerTeleportedSignature OnPlayerTeleported;
	UPROPERTY(BlueprintAssignable, Category = "Player|Movement") FPlayerImmobilizedStateSignature OnImmobilizedStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Combat") FPlayerEnemyDamagedSignature OnEnemyDamaged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Combat") FPlayerEnemyDamagedSignature OnEnemyDamagedRemoteAndLocal;
	UPROPERTY(BlueprintAssignable, Category = "Player|Combat") FPlayerActorKilledSignature OnActorKilled;
	// An enemy's attack dodged by a dash (declared for the HUD; the dash's dodge test raises it).
	UPROPERTY(BlueprintAssignable, Category = "Player|Combat") FPlayerDodgedEnemySignature OnDodgedEnemy;
	UPROPERTY(BlueprintAssignable, Category = "Player|Combat") FPlayerEnemyDamagedSignature OnEnemyKilled;
	// A hit of this player filled an actor's stun bar.
	UPROPERTY(BlueprintAssignable, Category = "Player|Combat") FActorStaggeredSignature OnActorStaggered;
	UPROPERTY(BlueprintAssignable, BlueprintCallable, Category = "Player|Combat") FPlayerHealthSacrificedSignature OnHealthSacrificed;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerWeaponChangedSignature OnWeaponChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerGunChangedSignature OnMainWeaponChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerGunChangedSignature OnSuperWeaponChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerGunChangedSignature OnSelectedGunChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerMeleeWeaponChangedSignature OnMeleeWeaponChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerWeaponSignature OnWeaponUpgraded;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerWeaponSignature OnWeaponUpgradeRemoved;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerWeaponSignature OnWeaponFired;
	// Raised by content's guns that hold their next shot until the trigger is let go.
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerWeaponWaitingForReleaseSignature OnWeaponWaitingForRelease;
	// Broadcast when the input device switches to the gamepad: a toggled alternate fire ends.
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerCharacterNotifySignature TryAltFireToggleExit;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FPlayerCharacterNotifySignature AltFireToggleMisfire;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FInputTriggerStateChanged OnAimTriggerStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Weapons") FInputTriggerStateChanged OnFireTriggerStateChanged;
	UPROPERTY(BlueprintAssignable, Category = "Player|Items") FPlayerItemCollectedSignature OnItemCollected;
	UPROPERTY(BlueprintAssignable, Category = "Player|Items") FPlayerItemBoughtSignature OnItemBought;
	UFUNCTION() void SelectAndConsume(UPocketsComponent* Pockets);
	UFUNCTION() void ConsumeReleased(UPocketsComponent* Pockets);
	UPROPERTY(BlueprintAssignable, Category = "Player|Environment") FPlayerCharacterNewStateSignature OnEnvStatusHazardChange;
	UPROPERTY(BlueprintAssignable, Category = "Player|Environment") FPlayerCharacterNewStateSignature OnEnvStatusSandstormChange;
	UPROPERTY(BlueprintAssignable, Category = "Player|Environment") FPlayerCharacterNewStateSignature OnEnvStatusUnderwaterChange;
	UPROPERTY(BlueprintAssignable, Category = "Player|Environment") FPlayerCharacterNewValueSignature OnDashDebuffChanged;

	// ---- Blueprint events

	UFUNCTION(BlueprintImplementableEvent, Category = "Player") void ApplyPerBiomeSettings(EBiome Biome);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player") void WhatIsThisRay();
	// Bound to the health component's damage multicast: the hit's invulnerability time, the fall off a cliff.
	UFUNCTION(BlueprintNativeEvent, Category = "Player") void OnDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	virtual void OnDamageTaken_Implementation(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player") void BlueprintAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player") void BlueprintSaveGameFlagChanged(UCorvainSaveGame* SaveGame);
	UFUNCTION(BlueprintImplementableEvent, Category = "Player") void BlueprintInitialSetupDone();

protected:
	UPROPERTY(EditAnywhere, Category = "Revive") float InvulnerabilityTimeAfterRevive = 3.f;
	// The trigger axes; a value of -1 or below releases the trigger whatever it reads.
	UFUNCTION() void UpdateAimTrigger(float PressedDownAlpha);
	UFUNCTION() void UpdateFireTrigger(float PressedDownAlpha);
	UFUNCTION(BlueprintCallable, Category = "Player|Input") void DebugUpdateFireTrigger(float PressedDownAlpha) {}
	UFUNCTION() void DefaultTriggerSettingsChanged(UInputTriggerSettingsDataAsset* TriggerSettingsAsset) {}
	UFUNCTION() void SprintPressed();
	UFUNCTION() void SprintReleased();
	UFUNCTION() void MovePressed();
	UFUNCTION() void MoveHold();
	UFUNCTION() void MoveReleased();
	UFUNCTION() void PingPressed();
	UFUNCTION() void PingReleased();
	// The actors this player pinged, oldest first (PlayerCharacterPings.cpp).
	UPROPERTY(Transient) TArray<AActor*> PingHistory;
	// The trigger settings the character starts from, by side and by where the alternate fire lies.
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* DefaultTriggerSettingsLeft = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* DefaultTriggerSettingsRight = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* DefaultTriggerSettingsLeftWithAltFire = nullptr;
	UPROPERTY(EditDefaultsOnly, Category = "Player|Input") UInputTriggerSettingsDataAsset* DefaultTriggerSettingsLeftWithoutAltFire = nullptr;
	UPROPERTY(VisibleInstanceOnly, Category = "Player|Input") FInputTriggerData TriggerDataLeft;
	UPROPERTY(VisibleInstanceOnly, Category = "Player|Input") FInputTriggerData TriggerDataRight;
	UFUNCTION() void OnRep_AimTriggerStateIndex();
	UFUNCTION() void OnRep_FireTriggerStateIndex();
	UFUNCTION() void OnRep_CinematicModeHidePlayer();
	UFUNCTION() void OnRep_LobbyDeviceSpawn();
	UFUNCTION() void OnRep_ServerRoomIndex();
	UFUNCTION() void OnRep_InitialSetupData();
	UFUNCTION() void SaveGameFlagChanged(UCorvainSaveGame* SaveGame, FName Flag);
	UFUNCTION() void SaveGameReset(UCorvainSaveGame* SaveGame);
	UFUNCTION() void OnRep_DownedState(EDownedState bOldValue);
	// In first person the character rests: no tick and, on the server, invulnerable.
	UFUNCTION() void OnRep_InFirstPerson();
	UFUNCTION() void OnRep_CurrentGun(APlayerGun* LastGun);
	UFUNCTION() void OnRep_CurrentMeleeWeapon();
	UFUNCTION() void OnRep_CurrentSuperWeapon(APlayerGun* LastGun);
	// The fire wish's steps without telling the host.
	UFUNCTION() void LocalSetWantsToFire(bool bNewWantsToFire);
	// Handlers the slot changes bind to the held weapons' events.
	UFUNCTION() void OnShotFired(AGunBase* Gun);
	UFUNCTION() void OnMainWeaponUpgraded(APlayerWeapon* Weapon) { OnWeaponUpgraded.Broadcast(Weapon); }
	UFUNCTION() void OnMeleeWeaponUpgraded(APlayerWeapon* Weapon) { OnWeaponUpgraded.Broadcast(Weapon); }
	UFUNCTION() void HandleMainWeaponUpgradeRemoved(APlayerWeapon* Weapon, TSubclassOf<class UGunSlotUpgrade> UpgradeClass) { OnWeaponUpgradeRemoved.Broadcast(Weapon); }

	// ---- Handlers bound at begin play; the topics that own them fill the empty ones.

	UFUNCTION() void LevelReset();
	UFUNCTION() void LockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* InLockOnComponent);
	UFUNCTION() void Healed(float Amount, EHealType HealType);
	UFUNCTION() void HandleMenuOpened();
	UFUNCTION() void LootBoxOpenedMontageEnded(UAnimMontage* Montage, bool bInterrupted);
	UFUNCTION() void DoorUnlockedMontageEnded(UAnimMontage* Montage, bool bInterrupted);
	UFUNCTION() void OnMaxHealthChanged(UHealthComponent* HealthComp);
	UFUNCTION() void LowHealthModeChanged(UHealthComponent* HealthComp, bool bIsLowHealth);
	UFUNCTION() void EventOnMetaModifiersChanged(const TArray<UMetaModifierComponent*>& MetaModifiers);
	UFUNCTION() void HandleMetaModifierAdded(UMetaModifierOwnerComponent* OwnerComp, FName MetaModifierName);
	UFUNCTION() void OnAnimationControlFlagsUpdated(ECharacterControlFlags NewFlags) { AnimationControlFlags = NewFlags; }
	UFUNCTION() void HandleDamagedActor(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION() void HandleKilledActor(AActor* KilledActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION() void RoomCleared(int32 RoomIndex) {}
	UFUNCTION() void PlayerInteract(UObject* InteractingController, UObject* InteractTarget);
	UFUNCTION() void UnlockClarityTrophy();
	UFUNCTION() void MaxHealthUpgradeMaxReached(USimpleAttributeComponent* Attribute);
	UFUNCTION() void BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION() void BiomeChanged(EBiome NewBiome) {}
	UFUNCTION() ATeleport* CreateTetherTeleporter();
	UFUNCTION() void HandleHealthDied(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	void HandleAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);
	void HandlePhotoModeChanged(bool bActive) { PhotoModeFrameCountdown = APlayerCharacter::PhotoModeFrameReload; }
	UPROPERTY(Transient) ECharacterControlFlags AnimationControlFlags = ECharacterControlFlags::AllowAll;

private:
	// The outgoing multiplier in the character's situation, or at its most (PlayerCharacterDamageMultipliers.cpp).
	float AccumulateDamageMultiplier(const AGunBase* Gun, bool bMost) const;

	// The movement hooks' steps (PlayerCharacterMoveHooks.cpp).
	void CommitGroundMovementType(float DeltaSeconds);
	void ApplyPendingWorldOffset();
	void UpdateSprint(float DeltaSeconds);
	void StopSprinting();
	void UpdateAccelerationAndFriction();
	void UpdateFloorBelow();

	// The jump steps (PlayerCharacterJump.cpp).
	void CheckJumpInputNewModel();
	void CheckJumpInputOldModel();
	// The grace period is over and a falling first jump counts as taken.
	void ConsumeFirstJumpAfterGracePeriod();
	void StartShortJumpGravityIfReleased();
	void EndShortJumpGravity();
	void LowerGunAfterHardLanding();
	// Starts a jump; bFromMulticast: the other machines' copy of a jump the owner already made.
	void StartJump(bool bFromMulticast);

	// What the host takes of a co-op client's claims about its character, each answered from the
	// host's own state of it (PlayerCharacterInput.cpp, …Jump.cpp, …MoveRecord.cpp, …Net.cpp, …Vault.cpp).
	// What keeps the fire trigger from wishing to fire, the pad's input aside; the host asks the same of a client's wish.
	bool IsFiringBlocked() const;
	// What keeps the character from jumping, movement and input aside; the host asks the same of a client's jump.
	bool IsJumpBlockedByState() const;
	// Whether the host takes Target for the character: finite, and for a remote client's character the
	// teleport the host's own logic issued last (consumed by the echo).
	bool TakeServerNetTransform(const FTransform& Target);
	// A hazard of the host's holds the character, or is about to: the host's own state that lets a
	// client's move enter the hazard pull.
	bool IsCaughtByHazard() const;
	// Why the host refuses a client's vault (null: it takes it): a live character, finite values,
	// a start where the host's copy is and a target within a vault's reach of it, free for the
	// capsule with ground under it, a height a vault can climb.
	const TCHAR* RefuseLedgeVault(const FVector& Start, const FVector& Target, float RotationYaw, float AnimationHeight, float RealizedVelZ) const;

	// The look steps (PlayerCharacterLook.cpp).
	bool IsLookLive() const;
	void ClearLookInput();
	FVector2D ShapeLookInput(const FVector2D& Raw) const;
	FVector2D ApplyAimAxisHelper(FVector2D Shaped, const FAimSettings& Settings) const;
	// The look sensitivities with their directions, (x, y).
	FVector2D GetLookSensitivity() const;
	float RampAimSpeed(const FAimSettings& Settings, float Speed, float DeltaTime);
	float GetEdgeAcceleration(const FAimSettings& Settings) const;
	void ClampEdgeTimerToCurve(const FAimSettings& Settings);
	void UpdateDynamicAimRotation(const FAimSettings& Settings, const FVector2D& PreviousAimInput, float Magnitude, float AimScale, float DeltaTime);
	void UpdatePlainAimRotation(const FAimSettings& Settings, float Magnitude, float AimScale, float DeltaTime);
	float GetMouseLookScale() const;
	float GetViewYaw() const;
	bool HasAutoPilotPath() const;
	// The aim profile's settings in force: focus-aiming ones (with the normal curves where they
	// have none) while focus-aiming.
	FAimSettings GetActiveAimSettings() const;

	// The input steps (PlayerCharacterInput.cpp).
	bool ShouldApplyTriggerEffects() const;
	bool IsFireTriggerBlocked() const;
	void UpdatePlainFireTrigger(float Value);
	void SetSprintWish(bool bWants);
	bool IsKeyboardDoubleTapAllowed() const;
	FVector GetRawMoveAxes() const;

	// The aiming steps (PlayerCharacterAiming.cpp).
	// The aiming trace from the view's crosshair; the trace into AimingTraceHit; the upper body's aim.
	void UpdateViewAimingTrace(const APlayerController& PlayerController);
	bool TraceAimingLine(const FVector& Start, const FVector& End);
	void UpdateUpperBodyAimingRotation();
	void UpdateGunStatus();
	// Sets where the head looks and returns it: see UpdateLookAt below.
	FVector UpdateLookAt(bool bWasAiming);
	FVector GroundLookAt(const FVector& Root, const FRotator& RootRotation, float HalfHeight) const;
	FVector AirLookAt(const FVector& Root, const FRotator& RootRotation, float HalfHeight) const;

	// The firing steps (PlayerCharacterFiring.cpp).
	// The homing target of a shot: the focus aim's aim-assist target, else the lock-on target.
	USceneComponent* GetFiringHomingTarget() const;

	// The life cycle's steps (PlayerCharacterLifecycle.cpp).
	void BindComponentEvents();
	void UnbindAtEndPlay();
	void StopRevivingAtEndPlay();
	void RequestTetherTeleporterClass();
	// The teleport's focus leaves the streamer, and the player's streaming goes to Mode.
	void EndTeleportStreamFocus(EStreamerFocusMode Mode);

	// The per-frame steps of the tick, in its order (PlayerCharacterTickSteps.cpp).
	void UpdateLocalCamera();
	void UpdatePingTimers(float DeltaSeconds);
	void UpdateDisplayName();
	void UpdateLedgeVaultBookkeeping(float DeltaSeconds);
	void UpdateCustomDepth();
	void UpdateTagWatches();
	void UpdateReviveProgress(float DeltaSeconds);
	void UpdateRemoteCameraBlocker();
	bool ShouldRunStuckCheck() const;
	void UpdateStuckCheck(float DeltaSeconds);
	void UpdateDashHeldToSprint(float DeltaSeconds);

	// The weapon slots' steps (PlayerCharacterWeapons.cpp).
	// Main and super slots take only a gun, the melee slot only a melee weapon.
	void SetWeaponToSlot(APlayerWeapon* Weapon);
	void ClearSlotOf(const APlayerWeapon* Weapon);
	void CopyGunTypes(const APlayerGun* Gun);
	void HandleMeleeChanged(AMeleeWeaponBase* New, AMeleeWeaponBase* Old);
	void HandleSuperChanged(APlayerGun* New, APlayerGun* Old);
	void HandleMainChanged(APlayerGun* New, APlayerGun* Old);
	void CountPickup(APlayerWeapon* New, APlayerWeapon* Old);
	void HandleWeaponChanged(APlayerWeapon* New, APlayerWeapon* Old);
	// Nothing for a null or dying weapon; a failed pickup spawn leaves the weapon in its slot.
	void DropWeaponFromSlot(APlayerWeapon* Weapon, const FTransform& Transform, bool bDestroy, bool bSpawnPickup);
	void SwapInWeaponObject(APlayerWeapon* Weapon);
	// The held weapon goes into a new pickup of its own class beside the player; false (the weapon
	// untouched) without a pickup class or a world.
	bool HandOverToPickup(APlayerWeapon* Held);
	APlayerWeapon* GetSlotWeapon(EWeaponCategory Category) const;
	APlayerWeapon* SpawnOwnedWeapon(UClass* WeaponClass);
	void GiveDefaultWeapon(UClass* WeaponClass, APlayerWeapon* Current, int32 UpgradeSlots, bool bMarkDefault);

	// The construction steps (PlayerCharacter.cpp).
	void ApplySettings();
	void CreateComponents();

	// The rotation steps (PlayerCharacterRotation.cpp).
	float GetRotationScale() const;
	FRotator GetCameraRotation() const;
	// The aiming branch: the new yaw, capped towards the aim.
	float TurnTowardsAim(float DeltaTime, float Scale);
	// Starts, follows or ends the turn on the spot of a standing aim; true while the body turns.
	bool UpdateTurnOnSpot(const FRotator& Target);
	float CapToAim(float DeltaTime, float TargetYaw, float NewYaw);
	float TurnTowardsMovement(float DeltaTime, float Scale);
	void UpdateHardTurn();
	bool TurnInAir(float DeltaTime, float Scale, float& OutYaw);

	// The downing steps (PlayerCharacterDowning.cpp).
	void SpawnReviveInteractor();
	void ApplyDownedEffects(bool bDowned);
	void SetReviveControlFlags(bool bReviving);
	// The host's check of a client's revive relation; false refuses (and logs) it.
	bool IsReviveRelationAllowed(bool IsReviving, const APlayerCharacter* ToRevive, float Progress, float ProgressRate);

	// The mode and visibility steps (PlayerCharacterVisibility.cpp).
	// The scan's own start on this machine: the status and the scanning effects.
	void StartScanningLocal(UDiscoverableComponent* Discoverable);
	void SetVisibilityByTag(FName Tag, bool bVisible);
	void HandleVisibilityChanged();
	// A suit that could not be put on while the character was hidden, dead or out of play is asked
	// for again once it may be.
	void RequestPendingSuit();
	void SetCollisionByTag(FName Tag, bool bEnabled);
	const APlayerCharacter* Defaults() const;
	void RestoreCapsuleProfile();
	void StopScanningLocal();

	// The suit steps (PlayerCharacterSuit.cpp).
	UPlayerAssetManager* AssetManager() const;
	void CollectTaggedAttachments(TArray<UStaticMeshComponent*>& Out);
	void DressBody(USkeletalMesh& Body);
	void RemoveAttachments();
	void AddAttachment(const FSuitAttachmentData& Data);
	void PlaceSceneComponents(const TArray<FSuitSceneComponentData>& Entries);
	// The locally played character's suit is the user's choice from now on.
	void RememberChoice(ESuitType NewSuit) const;

	// The vault's warp that carries the mesh (PlayerCharacterVault.cpp) and the floor probes'
	// traces (PlayerCharacterFloorProbes.cpp).
	// Carries the mesh along the warp's points from Start to Target, where the capsule is at once;
	// the warp's length in seconds (0 without data or points).
	float StartMotionWarp(UMotionWarpData* Data, const FVector& Start, const FVector& Target, const FRotator& RotationOffset, const FRotator& Rotation);
	void UpdateMotionWarp(float DeltaSeconds);
	void StopMotionWarp();
	// Plays the warp's montage as an effect montage of the player's animation: a short blend-in,
	// early ending by input after its "AllowBlendOut" notify. What Montage_Play returns.
	static float PlayWarpMontage(UPlayerAnimInstance& Anim, const UMotionWarpData& Data);
	// The vault without a warp holds the character's own movement.
	void SetVaultMovementBlock(bool bBlocked);
	void ReadSlopeTraces(float Limit, float& InOutForward);
	void AskSlopeTraces(float Near, float Far, float Limit);

	// The ping steps (PlayerCharacterPings.cpp).
	void PerformPing();
	bool CancelPingUnderCrosshair();
	void PingHitActor(UPingableComponent& Pingable);
	void PingHitLocation(const FHitResult& Hit);
	void ShowActorPing(AActor* Actor, const FGuid& PingGuid);
	void ShowLocationPing(const FVector& Location, const FVector& Normal, const FGuid& PingGuid);
	void CancelPing(const FGuid& PingGuid);
	void AddToPingHistory(AActor* Actor);
	bool IsGuidInPingHistory(const FGuid& PingGuid) const;
	// Why the host refuses a client's ping call (null: it takes it), counting the calls it takes.
	const TCHAR* RefuseClientPing(const FGuid* PingGuid, const FVector* Location);
	// A remote client's call reaches the host only after these checks; refusals are logged.
	bool TakeClientPing(const TCHAR* Call, const FGuid* PingGuid, const FVector* Location);

	// The door and loot-box animations of a player's interaction: played once at a time, on the
	// machine that asks, and heard ending through the montage-ended event (PlayerCharacterRelays.cpp).
	// Plays the door's animation unless it already plays; true when it started.
	bool PlayDoorUnlocked(ADoor* Door, EInventoryKeyType Key);
	bool PlayLootBoxOpened(ALootBox* LootBox);

	// The teleport steps (PlayerCharacterTeleport.cpp).
	void BeginTeleport(UTeleporterHandler* Origin, UTeleporterHandler* Destination);
	void EndTeleport();
	void ArriveAt(const FVector& TargetLocation);
	void PlaceStreamFocus(const FVector& Location);
	void ApplyLocalEffects(UTeleporterHandler* Destination);
	void ReleaseLocalEffects();
	void UpdateDeparture(float Now);
	void UpdateArrival(float Now);
	bool AreDestinationRoomsShown(float WaitedPastEnd);
	void MoveToFreeSpot();
	FVector FindFreeSpot(const FVector& Location) const;
	void ReplaceEffect(FName Effect, bool bAutoActivate, const FVector& VacuumCenter);
	void DestroyEffect();
	void SetHiddenForTeleport(bool bHidden);
	bool IsTetherHandler(const UTeleporterHandler* Handler) const;
	void SetLocalCinematicMode(bool bInCinematic);

	// The auto-pilot's steps (PlayerCharacterAutoPilot.cpp).
	// One kill by the character while the auto-pilot runs.
	void NoteEnemyKilled();
	int32 CurrentRoom(const ULevelGenMapIngame* Map);
	void ShowStatus(float AverageDistance) const;
	// The state's part of the step; false when the step ends there.
	bool RunState(const ULevelGenMapIngame* Map, int32 Room, float DeltaSeconds);
	bool ApproachCollectible(float DeltaSeconds);
	bool PickNextRoom(const ULevelGenMapIngame* Map, int32 Room);
	// (PlayerCharacterAutoPilotExit.cpp) With an exit to make for: to the first room of the way
	// to the exit's room, or, in it, at the exit, using it once within reach. False without an
	// exit to make for, or when the map knows no way there.
	bool SeekAIExit(const ULevelGenMapIngame& Map, int32 Room);
	// Heads for the nearest living enemy a room still counts: at it in this room, else to the
	// first room of the shortest way to its room. False when there is none to reach.
	bool SeekCountedEnemy(const ULevelGenMapIngame& Map, int32 Room);
	// The neighbour of From on a shortest way through the room graph to To; -1 when none.
	static int32 FirstRoomToward(const ULevelGenMapIngame& Map, int32 From, int32 To);
	// Sets out for that neighbour, to its door first; false when no way leads to To.
	bool HeadToward(const ULevelGenMapIngame& Map, int32 From, int32 To);
	// Where to walk in the room: its door to Other (either offset), else its teleport location,
	// else its transform.
	static FVector RoomTarget(const ULevelGenMapIngame& Map, int32 Room, int32 DoorRoom, int32 DoorNextRoom);
	void UseAbilities(float DeltaSeconds);
	void RecordPosition();
	// A jump where the path point the character walks from lies on an area that asks for one.
	void JumpWhereThePathAsks();
	void RunDownTimers(float DeltaSeconds);
	void HandleStuck(float AverageDistance, float DeltaSeconds);
	void UpdatePath(float DeltaSeconds);
	void Fight(float DeltaSeconds);
	// (PlayerCharacterAutoPilotRevive.cpp) A downed partner is helped up before anything else:
	// the step walks to it and holds the interaction on its revive interactor, the road a
	// player's revive takes. What to do about Partner (null: none) this step.
	EPlayerAIReviveStep DecideAIRevive(const APlayerCharacter* Partner) const;
	// Takes the step's walk over while a partner needs help; what it did.
	EPlayerAIReviveStep ReviveAIPartner();
	// While its own character is down the auto-pilot stops walking and firing; true then.
	bool WaitWhileAIDowned();

	friend struct FPlayerCharacterTestAccess;
	class UPlayerAttributeSet* GetPlayerAttributeSet() const;
	bool AnyMetaModifier(TFunctionRef<bool(const UMetaModifierComponent&)> Predicate) const;
	// The setup's steps (PlayerCharacterInitialSetup.cpp); false without a save game, so a later request tries again.
	bool DoInitialSetup();
	void SetUpPartnerCopy(UCorvainSaveGame& SaveGame);
	void ApplySavedAbilityLevels(UCorvainSaveGame* SaveGame);
	bool bInitialSetupDone = false;

	// Set once this machine's player has controlled the character; never cleared.
	bool bHasBeenLocallyControlled = false;
	// The player character's stuck check and run-flow flags.
	// Seconds left before a character that has stopped moving is respawned; where its root was
	// when it last moved.
	float StuckCountdown = 2.f;
	FVector PreviousRootLocation = FVector::ZeroVector;
	bool bPlayerFrozen = false;
	bool bWaitingForLevelGen = false;
	bool bWaitingDisabledMovement = false;
	bool bFirstPersonReturn = false;
	// The server asked the health component for invulnerability for the first-person stay.
	bool bFirstPersonInvulnerable = false;
	bool bIsDying = false;
	// What the player character's modes applied and must undo, and the suit it wears and waits for.
	// Whether this machine's invulnerability request and announcement of the cinematic mode are in
	// place; on a client the replicated flag can drop before the controller's release reaches it.
	bool bCinematicModeApplied = false;
	// The suit applied, and the suit waiting to be (None: no request).
	ESuitType CurrentSuitType = ESuitType::None;
	ESuitType RequestedSuitType = ESuitType::None;
	// What was warned of once: a suit without its body mesh, a material parameter of no known type.
	TWeakObjectPtr<class UPlayerSuitData> WarnedSuitData;
	bool bWarnedParamType = false;
	// The character entered the running cinematic in cinematic mode (set at its start).
	bool bCinematicObjectActive = false;
	// The first cinematic's end played the wake-up sound.
	bool bWakeUpEventPosted = false;
	// The scan's and the immobilizing hazard's effects while they last.
	FCorvainGameplayEffectHandle ScanningEffectsHandle;
	FCorvainGameplayEffectHandle ImmobilizedEffectsHandle;
	// The door or loot-box animation of this character plays (set at its start, cleared at its end).
	bool bDoorUnlockMontageActive = false;
	bool bLootBoxMontageActive = false;
	// The ledge vault, the motion warp that carries the mesh through it, and the floor probes that
	// run between frames.
	bool bIsVaulting = false;
	FVector VaultStartLocation = FVector::ZeroVector;
	FVector VaultTargetLocation = FVector::ZeroVector;
	float VaultRotationYaw = 0.f;
	float VaultAnimationHeight = 0.f;
	float VaultRealizedVelZ = 0.f;
	bool bGroundVault = false;
	float VaultElapsed = 0.f;
	float VaultDuration = 0.f;
	// The last ledge search that found nothing, while it still holds.
	FLedgeSearchMemo LedgeSearch;

	FVector WarpStartLocation = FVector::ZeroVector;
	FVector WarpTargetLocation = FVector::ZeroVector;
	FRotator WarpRotationOffset = FRotator::ZeroRotator;
	FRotator WarpRotation = FRotator::ZeroRotator;
	FRotator WarpSegmentStartRotation = FRotator::ZeroRotator;
	FRotator WarpSegmentEndRotation = FRotator::ZeroRotator;
	float WarpTime = 0.f;
	float WarpEndTime = 0.f;
	int32 WarpPointIndex = -1;
	int32 WarpPreviousPointIndex = -1;
	FCorvainGameplayEffectHandle WarpPointEffects;

	// The three slope traces (floor, near and far point), read the frame after they were asked.
	FTraceHandle SlopeTraces[3];
	bool bSlopeTracesPending = false;
	FTraceDatum SlopeResult;
	FCollisionQueryParams SlopeQueryParams;
	FLedgeDropsAsyncData LedgeDropQuery;
	bool bProbesPrepared = false;
	// Where the slopes under the character are heading, eased into the status snapshot.
	float SlopeForward = 0.f;
	float SlopeRight = 0.f;
	// The player character's own state of the predicted movement, kept beside the saved moves and never
	// replicated: the montage hand-over, the copies that outlive a correction replay, the world offsets
	// still to send and to apply, and what each movement step leaves for the rotation and floor queries.
	// Seconds since the sprint started, or spent waiting for a held sprint to start.
	float SprintTime = 0.f;
	// Time since the wanted ground movement type changed (-1 right after), and how long it must hold.
	float GroundMovementTypeTimer = -1.f;
	float GroundMovementTypeDelay = 0.f;
	// The client-authoritative movement asked for by the controller; the movement settings decide.
	bool bClientAuthorityRequested = false;
	// A hit reaction started in the last move: the host drains its queue at that move.
	bool bHitReactionStarted = false;
	// The live sprint wish and hazard state, from before a replay until after it.
	bool bReplaySavedWantsToSprint = false;
	bool bReplaySavedAffectedByHazard = false;
	// Pushes still to go out with the next move, and still to move the character by.
	FVector PendingWorldOffsetToSend = FVector::ZeroVector;
	FVector PendingWorldOffsetToApply = FVector::ZeroVector;
	// The MovementMode attribute at the last live step; a fall to 0 or below stops the movement.
	float LastMovementModeAttribute = 0.f;
	// Signed yaw, degrees in (-180, 180], from the movement's target rotation to the movement input.
	float TurnAngle = 0.f;
	// Distance to the floor below (-1: none within reach) and that floor's hit.
	float FloorDistance = -1.f;
	FHitResult FloorHitBelow;
	// What the host holds a co-op client's own movement claims against, kept on the host's copy of
	// the client's character: the teleport the host's own logic gave the character last (the only
	// one the client may echo back; its echo may differ by the rounding of the transform), and one
	// limiter per kind of refused claim.
	static constexpr float IssuedTransformTolerance = 0.01f;
	FTransform IssuedTransform = FTransform::Identity;
	bool bIssuedTransformPending = false;
	// A client slow to load the next biome still arrives well within this.
	static constexpr double ClientArrivalHoldSeconds = 30.0;
	bool bHeldForClientArrival = false;
	double ClientArrivalHoldStart = 0.0;
	FLogRateLimiter RefusedTransformWarning;
	FLogRateLimiter RefusedHazardPullWarning;
	// What the player character keeps of this machine's view: the local camera, the photo-mode pause
	// of the aim, and the first local controller with its cinematic manager. Never replicated.
	FVector LocalCameraLocation = FVector::ZeroVector;
	FRotator LocalCameraRotation = FRotator::ZeroRotator;
	mutable FRotatorAxesCache CameraAxesCache;

	// Loaded whenever photo mode changes and counted down by the tick: while above 0 the aim and the
	// body's turn keep their values, so the frame photo mode opens on is not disturbed.
	static constexpr int32 PhotoModeFrameReload = 2;
	int32 PhotoModeFrameCountdown = 0;
	FDelegateHandle PhotoModeChangedHandle;

	// Refreshed at possession.
	TWeakObjectPtr<ACorvainPlayerController> CachedLocalPlayerController;
	TWeakObjectPtr<UCinematicManagerComponent> CachedCinematicManager;
	// The ping button: the cooldown after a ping, and how long the button has been held.
	bool bPingHeld = false;
	float PingHoldTime = 0.f;
	bool bPingOnCooldown = false;
	float PingCooldownElapsed = 0.f;
	// Host: the ping calls of a client's character taken in the second that began at PingHostWindowStart.
	float PingHostWindowStart = -1.f;
	int32 PingHostWindowCalls = 0;
	// The custom-depth stencil last applied (-1 before the first) and why it is applied again.
	int32 AppliedCustomDepthStencil = -1;
	bool bCustomDepthDirty = false;
	bool bForceCustomDepth = false;
	// The mesh components the custom-depth stencil was last written to.
	TArray<TWeakObjectPtr<UPrimitiveComponent>> CustomDepthComponents;
	// The environment tags the character had at its last watch, so that only changes are announced.
	bool bWatchedHazard = false;
	bool bWatchedSandstorm = false;
	bool bWatchedUnderwater = false;
	bool bWatchedDashDebuff = false;
	// The player character's own jump state, never replicated.
	// The raised short-jump gravity is in force; the old model's hold time before which a release
	// is not honoured; the velocity of the last landing.
	bool bShortJumpGravityActive = false;
	float JumpStopTime = 0.f;
	FVector LandingVelocity = FVector::ZeroVector;
	// The status snapshot has reported the jump (or second jump) start.
	bool bJumpStartReported = false;
	bool bDoubleJumpStartReported = false;
	// The raise of the selected gun: a shot waits for it; how far the gun is raised (0 to 1);
	// seconds it stays raised without a reason; something wants it raised this frame.
	bool bQueuedShot = false;
	float AimProgress = 0.f;
	float AimHoldTimeRemaining = 0.f;
	bool bAimRequested = false;
	// The player character's pad triggers: the plain fire trigger's hysteresis, which pad trigger
	// carries each trigger's effects, and which left default is in force.
	bool bFireTriggerPressed = false;
	bool bTriggerButtonsSwapped = false;
	ETriggerButton AimTriggerButton = ETriggerButton::Left;
	ETriggerButton FireTriggerButton = ETriggerButton::Right;
	bool bLeftTriggerHoldsAltFire = true;
	// The user's sprint input type; the sticks, with the move stick's double tap.
	ESprintInputType SprintInputType = ESprintInputType::PressToSprint;
	// What the player character keeps of its look and move sticks between frames.
	// The user's axis-helper strengths for looking and for focus-aiming.
	float LookAxisHelper = 1.f;
	float AimAxisHelper = 1.f;
	// Look: this frame's (inner, outer) dead zones and the speed of the last frame, for the ramp.
	FVector2D LookDeadZones = FVector2D::ZeroVector;
	float SmoothedAimSpeed = 0.f;
	// Move: the dead zones, the raw (right, forward) axes, the deflection and the shaped input.
	FVector2D MoveDeadZones = FVector2D(0.15f, 0.98f);
	FVector2D MoveInputRaw = FVector2D::ZeroVector;
	float MoveDeflection = 0.f;
	FVector2D MoveInputScaled = FVector2D::ZeroVector;
	// The move stick's double tap: armed by the same direction again within the threshold.
	bool bMoveDoublePressArmed = false;
	double LastMovePressTime = 0.0;
	FVector LastMoveInput = FVector::ZeroVector;
	float LastAdjustedMaxHealth = 0.f;
	// The mesh's relative location at component initialisation, the base of the offset; the
	// offset itself, in the actor's frame, and how it eases back.
	FVector MeshBaseRelativeLocation = FVector::ZeroVector;
	FVector MeshOffset = FVector::ZeroVector;
	float MeshOffsetInterpSpeed = 0.f;
	bool bMeshOffsetConstantInterp = false;
	// The return by spring, while "corvain__player__mesh_offset_spring_active" is on.
	FVectorSpringState MeshOffsetSpring;
	FName MeshResourceName;
	FKZWResourceHandle MeshResourceHandle;
	// The rooms the player character has entered on this machine; the authority's own view of the
	// character's room is the replicated ServerRoomIndex. Every index is -1 outside a room and again
	// after the biome shuts down.
	// The room last entered here (GetCurrentRoomIndex) and the one before it, whose doors to the
	// new room count as walked through.
	int32 CurrentRoomIndex = -1;
	int32 LastEnteredRoomIndex = -1;
	// The first room entered in the current biome.
	int32 StartRoomIndex = -1;
	// Rooms the host put the character in before they were ready here, oldest first.
	TArray<int32> PendingRoomIndices;
	// The turn of the player character's body, kept on the machine that turns it (never replicated):
	// a turn on the spot towards the aim, a hard turn towards the movement input, and the cap that
	// keeps the body within reach of the aim.
	// A turn on the spot runs; true: towards a positive yaw delta.
	bool bTurnOnSpot = false;
	bool bTurnOnSpotCW = false;
	// A hard turn runs (it turns one way only); its target replaces the movement target.
	bool bHardTurning = false;
	bool bHardTurnTargetActive = false;
	bool bHardTurnCW = false;
	FRotator HardTurnTarget = FRotator::ZeroRotator;
	// Where the body was when the aim cap began pulling it, and for how long it has (-1: idle).
	FRotator AimCapStartRotation = FRotator::ZeroRotator;
	float AimCapTime = -1.f;
	// The gameplay effects the player character holds for its downed, reviving and low-health
	// states, and the control flags a revive set itself; kept on each machine, never replicated.
	FCorvainGameplayEffectHandle DownedEffectsHandle;
	FCorvainGameplayEffectHandle RevivingAllyEffectsHandle;
	FCorvainGameplayEffectHandle LowHealthEffectHandle;
	// Of DisableMovement and DisableWeaponUsage, the ones no one else had set when the revive began.
	ECharacterControlFlags ReviveControlFlags = ECharacterControlFlags::AllowAll;
	// The player character's running teleport: its phases' start times, what it hid and applied,
	// and where the character stood before its last teleport.
	// The origin handler belongs to a teleporter device.
	bool bTeleportFromDevice = false;
	// The arrival may run: at once, or once ground was found under a device's spot.
	bool bArrivalGroundFound = false;
	// World times of the departure's and the arrival's start; -1 (or 0) while none runs.
	float DepartStartTime = 0.f;
	float ArriveStartTime = 0.f;
	bool bHiddenForTeleport = false;
	// Host: a client's end of its departure, held until the host's own copy has seen the
	// destination's rooms shown.
	bool bTeleportEndRequested = false;
	// The wait for the destination's rooms was reported.
	bool bTeleportStreamingWaitLogged = false;
	// The destination's spot, read before the departure reserves it, so that the character lands
	// on the spot it holds.
	FVector TeleportDestinationSpot = FVector::ZeroVector;
	FCorvainGameplayEffectHandle TeleportEffectHandle;
	FVector PreTeleportLocation = FVector::ZeroVector;
	FRotator PreTeleportRotation = FRotator::ZeroRotator;
	// Host: the client's refused calls of this character.
	FPlayerCallRefusals CallRefusals;
};
