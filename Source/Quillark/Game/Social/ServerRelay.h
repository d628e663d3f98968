#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Components/WeaponCollectibleMetaModifier.h"
#include "Game/Social/ClientHitLedger.h"
#include "Game/Social/ClientMeleeHitLedger.h"
#include "Game/Social/DetachedMinimapIconSettings.h"
#include "Engine/EngineTypes.h"
#include "Game/Pickups/CollectibleSpawnPolicy.h"
#include "Logging/LogRateLimiter.h"
#include "ServerRelay.generated.h"

class ACinematicActor;
class UActorComponent;
class UBulletPatternType;
class UBulletType;
class UGameplayAbility;
class UInteractableComponent;
enum class EBiome : uint8;
enum class EBiomeState : uint8;

class ACollectibleBase;
class AEnemyBase;
class ACorvainPlayerController;
class ASocialGhost;
class AModularGun;
class APlayerCharacter;
class APlayerWeapon;
class AWeaponCollectible;
class APawn;
class AShopBox;
class ATeleport;
class UHealthComponent;
class UDiscoverableComponent;
class ULockOnComponent;
class ULockOnTargetComponent;

// Carries remote calls between a player's machine and the host on behalf of the game; one per
// player controller, owned by it.
UCLASS(Config = Game)
class QUILLARK_API AServerRelay : public AActor
{
	GENERATED_BODY()

public:
	AServerRelay();
	explicit AServerRelay(const FObjectInitializer& ObjectInitializer);

	// The relay of the first locally controlled game player controller that has one, or null.
	static AServerRelay* GetLocalServerRelay(const UObject* WorldContextObject);
	static AServerRelay* GetPlayerControllerServerRelay(APlayerController* PlayerController);
	// The relay of the character's controller, or null.
	UFUNCTION(BlueprintPure, Category = "Multiplayer")
	static AServerRelay* Get(APlayerCharacter* PlayerCharacter);

	virtual void BeginPlay() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// ---- Minimap state of a remote player (ServerRelayMinimap.cpp)
	// Rooms the host showed before this machine's minimap painter existed; shown once the biome runs.
	UPROPERTY()
	TArray<int32> PendingMapRooms;
	// Icons the host's painter detached from their objects, for this relay's player. At most
	// MaxDetachedMinimapIcons entries are taken.
	UPROPERTY(ReplicatedUsing = OnRep_DetachedMinimapIcons, Transient)
	TArray<FDetachedMinimapIconSettings> DetachedMinimapIcons;
	// Indices of DetachedMinimapIcons whose icon this machine has still to spawn.
	UPROPERTY()
	TArray<int32> PendingDetachedIconIndices;
	static constexpr int32 MaxDetachedMinimapIcons = 512;

	UFUNCTION()
	void OnRep_DetachedMinimapIcons(const TArray<FDetachedMinimapIconSettings>& OldDetachedMinimapIcons);
	// Spawns the queued icons the painter does not hold yet, once there is a painter.
	void SpawnPendingDetachedIcons();
	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState BiomeState);

	UFUNCTION(Client, Reliable)
	void ClientShowMapRooms(const TArray<int32>& Rooms);
	void ClientShowMapRooms_Implementation(const TArray<int32>& Rooms);
	UFUNCTION(Client, Reliable)
	void ClientMapIconDetached(FGuid IconGuid);
	void ClientMapIconDetached_Implementation(FGuid IconGuid);

	// ---- Calls for this relay's player's own machine (ServerRelayClient.cpp)
	// Damage the host deals to this client's pawn from a descriptor: only to a pawn this machine
	// controls, and only a finite amount of 0 or more.
	UFUNCTION(Client, Reliable)
	void ClientApplyDamage(AActor* DamageTarget, UActorComponent* DamageSourceComponent, const FCorvainDamageDescriptor& DamageDescriptor);
	void ClientApplyDamage_Implementation(AActor* DamageTarget, UActorComponent* DamageSourceComponent, const FCorvainDamageDescriptor& DamageDescriptor);
	UFUNCTION(Client, Reliable, BlueprintCallable, Category = "Multiplayer")
	void Client_AdjustClarity(float Value);
	void Client_AdjustClarity_Implementation(float Value);
	UFUNCTION(Client, Reliable, BlueprintCallable, Category = "Multiplayer")
	void ClientSetClarity(int32 Value);
	void ClientSetClarity_Implementation(int32 Value);
	// Adds money, or removes it when negative and the player holds that much.
	UFUNCTION(Client, Reliable, BlueprintCallable, Category = "Multiplayer")
	void ClientModifyMoney(int32 Value);
	void ClientModifyMoney_Implementation(int32 Value);
	// KeyType is a key type's name; another name changes nothing.
	UFUNCTION(Client, Reliable, BlueprintCallable, Category = "Multiplayer")
	void ClientModifyKeys(const FString& KeyType, int32 Value);
	void ClientModifyKeys_Implementation(const FString& KeyType, int32 Value);
	// Presses the player's interact now and releases it on the next tick.
	UFUNCTION(Client, Reliable, BlueprintCallable, Category = "Multiplayer")
	void Client_Interact();
	void Client_Interact_Implementation();
	// Sets or clears the flag in this machine's own save only: on the host when bServer, on a
	// client when bClient.
	UFUNCTION(NetMulticast, Reliable)
	void Multicast_SetPersistentFlag(FName Flag, bool bClear, bool bServer, bool bClient);
	void Multicast_SetPersistentFlag_Implementation(FName Flag, bool bClear, bool bServer, bool bClient);
	UFUNCTION(Client, Reliable)
	void Client_SetPersistentFlag(FName Flag, bool bClear, bool bServer, bool bClient);
	void Client_SetPersistentFlag_Implementation(FName Flag, bool bClear, bool bServer, bool bClient);

	// ---- Calls content sends (ServerRelayContent.cpp). From a client: a temporary disable only
	// of an interactable its pawn is at; the play mode only of its own pawn; a component's
	// destruction or an ability for everyone only of a class on the client-usable lists below.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Multiplayer")
	void ServerRequestDisable(UInteractableComponent* Interactable);
	void ServerRequestDisable_Implementation(UInteractableComponent* Interactable);
	bool ServerRequestDisable_Validate(UInteractableComponent* Interactable) { return true; }
	UFUNCTION(NetMulticast, Reliable)
	void MulticastRequestDisable(UInteractableComponent* Interactable);
	void MulticastRequestDisable_Implementation(UInteractableComponent* Interactable);
	UFUNCTION(Client, Reliable)
	void ClientRequestDisable(UInteractableComponent* Interactable);
	void ClientRequestDisable_Implementation(UInteractableComponent* Interactable);
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Multiplayer")
	void ServerDestroyComponent(UActorComponent* ActorComponentToDestroy);
	void ServerDestroyComponent_Implementation(UActorComponent* ActorComponentToDestroy);
	bool ServerDestroyComponent_Validate(UActorComponent* ActorComponentToDestroy) { return true; }
	UFUNCTION(NetMulticast, Reliable)
	void MulticastDestroyComponent(UActorComponent* ActorComponentToDestroy);
	void MulticastDestroyComponent_Implementation(UActorComponent* ActorComponentToDestroy);
	UFUNCTION(Client, Reliable)
	void ClientDestroyComponent(UActorComponent* ActorComponentToDestroy);
	void ClientDestroyComponent_Implementation(UActorComponent* ActorComponentToDestroy);
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Multiplayer")
	void ServerSetTPPlayModeEnabled(APlayerCharacter* PlayerCharacter, bool bNewEnabled);
	void ServerSetTPPlayModeEnabled_Implementation(APlayerCharacter* PlayerCharacter, bool bNewEnabled);
	bool ServerSetTPPlayModeEnabled_Validate(APlayerCharacter* PlayerCharacter, bool bNewEnabled) { return true; }
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Multiplayer")
	void ServerGiveAbilityToAllPlayers(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level);
	void ServerGiveAbilityToAllPlayers_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level);
	bool ServerGiveAbilityToAllPlayers_Validate(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level) { return true; }
	// From a client only for its own live pawn and a pickup class of the loot tables.
	UFUNCTION(Server, Reliable, WithValidation, BlueprintCallable, Category = "Multiplayer")
	void ServerPlayerCollectActorOfClass(APlayerCharacter* PlayerCharacter, TSubclassOf<AActor> ActorClass);
	void ServerPlayerCollectActorOfClass_Implementation(APlayerCharacter* PlayerCharacter, TSubclassOf<AActor> ActorClass);
	bool ServerPlayerCollectActorOfClass_Validate(APlayerCharacter* PlayerCharacter, TSubclassOf<AActor> ActorClass) { return true; }

	// Component classes a client may have destroyed everywhere, ability classes it may give every
	// player; empty: none (only the host's own content sends these).
	UPROPERTY(Config, EditDefaultsOnly, Category = "Multiplayer")
	TArray<TSubclassOf<UActorComponent>> ClientDestroyableComponentClasses;
	UPROPERTY(Config, EditDefaultsOnly, Category = "Multiplayer")
	TArray<TSubclassOf<UGameplayAbility>> ClientGrantableAbilityClasses;

	// ---- Bullets on every machine (ServerRelayBullets.cpp). From a client only: a bullet (and
	// pattern) a bullet event of a connected modifier of its pawn fires, within
	// MaxModifierBulletOffset of the actor named as source, finite vectors, at most
	// MaxModifierBulletsPerSecond; a bullet or pattern its pawn's guns fire, from its pawn or an
	// actor it owns, within MaxBulletSpawnReach of the pawn, at most at its guns' peak rate; or, from an enemy, a bullet
	// and pattern pair of one of the host's difficulty events, the enemy within
	// MaxDifficultySourceReach of the pawn, the spawn within MaxDifficultySpawnOffset of the
	// enemy, at most MaxDifficultySpawnsPerSecond.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSpawnBulletOrPattern(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass, UObject* InstigatorActor,
		UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location, FRotator Rotation,
		FVector AimDirection);
	void ServerSpawnBulletOrPattern_Implementation(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass,
		UObject* InstigatorActor, UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location,
		FRotator Rotation, FVector AimDirection);
	bool ServerSpawnBulletOrPattern_Validate(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass, UObject* InstigatorActor,
		UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location, FRotator Rotation,
		FVector AimDirection)
	{
		return true;
	}
	UFUNCTION(Client, Reliable)
	void ClientSpawnBulletOrPattern(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass, UObject* InstigatorActor,
		UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location, FRotator Rotation,
		FVector AimDirection);
	void ClientSpawnBulletOrPattern_Implementation(UObject* Source, TSubclassOf<AActor> SourceClass, UObject* InInstigator, UClass* InstigatorClass,
		UObject* InstigatorActor, UClass* InstigatorActorClass, TSubclassOf<UBulletType> Bullet, TSubclassOf<UBulletPatternType> BulletPattern, FVector Location,
		FRotator Rotation, FVector AimDirection);
	static constexpr float MaxBulletSpawnReach = 1500.f;
	static constexpr float MaxDifficultySourceReach = 5000.f;
	static constexpr float MaxDifficultySpawnOffset = 500.f;
	static constexpr float MaxDifficultySpawnsPerSecond = 10.f;
	static constexpr float MaxModifierBulletOffset = 1000.f;
	static constexpr float MaxModifierBulletsPerSecond = 10.f;
	// The direction a spawn flies along: unit length, or zero when too short to have one.
	static FVector NormaliseAimDirection(const FVector& AimDirection);

	// ---- Spawning on this relay's player's machine (ServerRelaySpawn.cpp)
	UFUNCTION(Client, Reliable)
	void ClientSpawnActor(TSubclassOf<AActor> ActorClass, FTransform SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride, AActor* ActorOwner,
		APawn* ActorInstigator, TSubclassOf<UActorComponent> MaterializerComponentClass, bool bPooled, bool bShouldFlyOut, bool bCollectDuringFlyOut,
		bool bAutoSuckAfterFlyOut, float FlyOutMaxDistance);
	void ClientSpawnActor_Implementation(TSubclassOf<AActor> ActorClass, FTransform SpawnTransform, ESpawnActorCollisionHandlingMethod CollisionHandlingOverride,
		AActor* ActorOwner, APawn* ActorInstigator, TSubclassOf<UActorComponent> MaterializerComponentClass, bool bPooled, bool bShouldFlyOut,
		bool bCollectDuringFlyOut, bool bAutoSuckAfterFlyOut, float FlyOutMaxDistance);
	// At most MaxClientSpawnCollectibles pickups a call, each of a pickup class.
	UFUNCTION(Client, Reliable)
	void ClientSpawnCollectible(TSubclassOf<ACollectibleBase> CollectibleClass, const TArray<FSpawnArg>& SpawnArgs, const TArray<FWeaponCollectibleMetaModifier>& WeaponMods,
		int32 SpawnCount, FVector Location, bool bShouldFlyOut, bool bTryInstaCollect, bool bIsShopSpawn, ECollectibleUserPolicy userPolicy);
	void ClientSpawnCollectible_Implementation(TSubclassOf<ACollectibleBase> CollectibleClass, const TArray<FSpawnArg>& SpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& WeaponMods, int32 SpawnCount, FVector Location, bool bShouldFlyOut, bool bTryInstaCollect, bool bIsShopSpawn,
		ECollectibleUserPolicy userPolicy);
	static constexpr int32 MaxClientSpawnCollectibles = 64;

	// Generated-map transfer: the client asks for the size of the host's map buffer, then for
	// its bytes chunk by chunk. The host answers a client at the pace of an honest fetch, so
	// requests cannot pile answers up in its reliable backlog: the size at most each half second
	// (a client polls once a second), at most the whole buffer a second (it fetches it once and
	// retries a chunk seconds later); other requests and those outside the buffer are dropped
	// and logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerGetGeneratedMapDataSize();
	void ServerGetGeneratedMapDataSize_Implementation();
	bool ServerGetGeneratedMapDataSize_Validate() { return true; }

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerGetGeneratedMapDataBytes(int32 StartOffset, int32 NumBytes);
	void ServerGetGeneratedMapDataBytes_Implementation(int32 StartOffset, int32 NumBytes);
	bool ServerGetGeneratedMapDataBytes_Validate(int32 StartOffset, int32 NumBytes) { return true; }

	UFUNCTION(Client, Reliable)
	void ClientSetGeneratedMapDataSize(int32 NumBytes);
	void ClientSetGeneratedMapDataSize_Implementation(int32 NumBytes);

	UFUNCTION(Client, Reliable)
	void ClientSetGeneratedMapDataBytes(int32 StartOffset, const TArray<uint8>& Bytes);
	void ClientSetGeneratedMapDataBytes_Implementation(int32 StartOffset, const TArray<uint8>& Bytes);

	// Persistent gameplay flags from a client: the host takes only flags FRelayedGameplayFlags
	// accepts, from the relay's owner, and at most MaxClientSetFlags distinct ones a session
	// (they land in every peer's save game), and sends them to every peer; others are dropped
	// and logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetPersistentGameplayFlag(FName Flag);
	void ServerSetPersistentGameplayFlag_Implementation(FName Flag);
	bool ServerSetPersistentGameplayFlag_Validate(FName Flag) { return true; }

	UFUNCTION(Server, Reliable, WithValidation)
	void ServerClearPersistentGameplayFlag(FName Flag);
	void ServerClearPersistentGameplayFlag_Implementation(FName Flag);
	bool ServerClearPersistentGameplayFlag_Validate(FName Flag) { return true; }
	// A run sets far fewer; the bound keeps a client from growing save games without end.
	static constexpr int32 MaxClientSetFlags = 1024;
	int32 GetClientSetFlagCount() const { return ClientSetFlags.Num(); }

	// Sets or clears the flag in the save game of every peer it runs on, the host's included.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSetPersistentGameplayFlag(FName Flag);
	void MulticastSetPersistentGameplayFlag_Implementation(FName Flag);

	UFUNCTION(NetMulticast, Reliable)
	void MulticastClearPersistentGameplayFlag(FName Flag);
	void MulticastClearPersistentGameplayFlag_Implementation(FName Flag);

	// A client's hit on an actor the host decides. The host takes it only when it could be the
	// sender's own: a live component whose owner is no player (players decide their own hits),
	// instigated by the sender's controller and, when named, its pawn or an actor it owns, with
	// numbers in range and none of what only the host's own systems raise (passing invulnerability
	// or absorbers, forcing types); dealt by the sender's gun (named, or its current gun when a
	// bullet's gun is gone) only as far as that gun can have fired and as hard as one hit of it
	// can be (FClientHitLedger). Nothing else of the sender's deals damage of its own on others
	// yet. A refused hit is dropped, the peer stays, and each kind of refusal is logged at most
	// once a second.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSendDamage(UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent);
	void ServerSendDamage_Implementation(UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent);
	bool ServerSendDamage_Validate(UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent) { return true; }

	// Damage the host deals to this client's pawn: the client, which decides its pawn's hits,
	// applies it as simple damage.
	UFUNCTION(Client, Reliable)
	void ClientApplySimpleDamage(APawn* DamageTarget, AActor* DamageSource, float DamageAmount);
	void ClientApplySimpleDamage_Implementation(APawn* DamageTarget, AActor* DamageSource, float DamageAmount);

	// A client's collect of a pickup: the host collects only for the sender's own live pawn, as
	// the pickup's policy and collect test allow, within its reach (ACollectibleBase::
	// FindClientCollectRefusal); the rest is dropped and logged. The host's own calls collect.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerCollectibleProcessCollect(ACollectibleBase* Collectible, APlayerCharacter* Collector, bool bManually);
	void ServerCollectibleProcessCollect_Implementation(ACollectibleBase* Collectible, APlayerCharacter* Collector, bool bManually);
	bool ServerCollectibleProcessCollect_Validate(ACollectibleBase* Collectible, APlayerCharacter* Collector, bool bManually) { return true; }

	// Marks a pickup collected. From a client it is a collect by the sender's pawn, under the
	// same checks, and runs the pickup's whole collection: it never marks one collected without
	// its effect, nor uncollects one.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetItemIsCollected(ACollectibleBase* Collectible, bool bIsCollected);
	void ServerSetItemIsCollected_Implementation(ACollectibleBase* Collectible, bool bIsCollected);
	bool ServerSetItemIsCollected_Validate(ACollectibleBase* Collectible, bool bIsCollected) { return true; }

	// A client's collect of a weapon pickup it made for itself (one that does not replicate). The
	// host trusts only the weapon object: it takes one held by an uncollected weapon pickup, or,
	// without one, a pickup holding exactly that class, those arguments and those traits, and
	// collects that pickup as any client's collect (the sender's own live pawn, within reach),
	// so the client gets what the host's pickup holds or nothing. The host's own call swaps the
	// four values into its pawn's hands.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerCollectWeaponCollectible(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& WeaponSpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& WeaponMods);
	void ServerCollectWeaponCollectible_Implementation(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& WeaponSpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& WeaponMods);
	bool ServerCollectWeaponCollectible_Validate(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& WeaponSpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& WeaponMods)
	{
		return true;
	}

	// Has a weapon pickup make its weapon object, or set it up for the player (its focus asks).
	// From a client only for a valid pickup and the sender's own pawn within its reach, while the
	// pickup's weapon object is not set up for a player: once per weapon object.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTrySpawnWeaponObject(AWeaponCollectible* WeaponCollectible, APlayerCharacter* DiscoveredPlayer);
	void ServerTrySpawnWeaponObject_Implementation(AWeaponCollectible* WeaponCollectible, APlayerCharacter* DiscoveredPlayer);
	bool ServerTrySpawnWeaponObject_Validate(AWeaponCollectible* WeaponCollectible, APlayerCharacter* DiscoveredPlayer) { return true; }

	// Pops a handle's effects on every peer. The host takes only a handle the caller's own pawn
	// holds for the mode it leaves (its alternate fire's effect handle), once: another actor's
	// handle, or one the pawn never pushed, pops nothing anywhere and is logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerPopgameplayEffects(FCorvainGameplayEffectHandle Handle);
	void ServerPopgameplayEffects_Implementation(FCorvainGameplayEffectHandle Handle);
	bool ServerPopgameplayEffects_Validate(FCorvainGameplayEffectHandle Handle) { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void MutlicastPopgameplayEffects(FCorvainGameplayEffectHandle Handle);
	void MutlicastPopgameplayEffects_Implementation(FCorvainGameplayEffectHandle Handle);

	// A client's lock-on state for the host's copy of its lock-on component. The host takes it
	// only for the component of the caller's own pawn, and a target only when it is a live target
	// of the caller's aim assist within the lock's break distance of the pawn; any other target
	// counts as none (the host keeps its lock). Refusals are logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSendLockOnTarget(ULockOnComponent* LockOnComponent, ULockOnTargetComponent* Target, bool IsPointingAtLockableTarget, bool IsHoldingLockOnButton);
	void ServerSendLockOnTarget_Implementation(ULockOnComponent* LockOnComponent, ULockOnTargetComponent* Target, bool IsPointingAtLockableTarget, bool IsHoldingLockOnButton);
	bool ServerSendLockOnTarget_Validate(ULockOnComponent* LockOnComponent, ULockOnTargetComponent* Target, bool IsPointingAtLockableTarget, bool IsHoldingLockOnButton)
	{
		return true;
	}

	// A client's player scanned the discoverable: the host marks it discovered, for a
	// discoverable within the discovery radius of that player only (ServerRelayCollect.cpp).
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetItemDiscovered(UDiscoverableComponent* DiscoverableComponent, bool bIsDiscovered);
	void ServerSetItemDiscovered_Implementation(UDiscoverableComponent* DiscoverableComponent, bool bIsDiscovered);
	bool ServerSetItemDiscovered_Validate(UDiscoverableComponent* DiscoverableComponent, bool bIsDiscovered) { return true; }

	// Teleport pads (ServerRelayTeleport.cpp). A client switches only a pad within its
	// player's reach, takes only its own player off a pad, and chooses the joint destination
	// only of a pad its player owns, among the enabled pads.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerEnableTeleport(ATeleport* Teleport);
	void ServerEnableTeleport_Implementation(ATeleport* Teleport);
	bool ServerEnableTeleport_Validate(ATeleport* Teleport) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerDisableTeleport(ATeleport* Teleport);
	void ServerDisableTeleport_Implementation(ATeleport* Teleport);
	bool ServerDisableTeleport_Validate(ATeleport* Teleport) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTeleportNotInteracting(ATeleport* Teleport, APlayerCharacter* InteractingCharacter);
	void ServerTeleportNotInteracting_Implementation(ATeleport* Teleport, APlayerCharacter* InteractingCharacter);
	bool ServerTeleportNotInteracting_Validate(ATeleport* Teleport, APlayerCharacter* InteractingCharacter) { return true; }
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerTeleportRegisterJointDestination(ATeleport* Teleport, ATeleport* Destination);
	void ServerTeleportRegisterJointDestination_Implementation(ATeleport* Teleport, ATeleport* Destination);
	bool ServerTeleportRegisterJointDestination_Validate(ATeleport* Teleport, ATeleport* Destination) { return true; }

	// A client's out-of-bounds manager asks for its band and always-on effects on its pawn here
	// (ServerRelayOutOfBounds.cpp). The host puts them on the caller's own pawn only, whatever
	// PlayerController names, with effect classes its own manager lists (at most
	// AOutOfBoundsManager::MaxRemoteEffectClasses), at MaxOutOfBoundsAppliesPerSecond on
	// average (a burst of MaxOutOfBoundsApplyBurst); the rest is refused and logged. A removal
	// takes off only what this relay's calls put on, and is always taken.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerOutOfBoundsApplyGameplayEffects(ACorvainPlayerController* PlayerController, const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply, bool bAlwaysOnEffects);
	void ServerOutOfBoundsApplyGameplayEffects_Implementation(ACorvainPlayerController* PlayerController, const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply,
		bool bAlwaysOnEffects);
	bool ServerOutOfBoundsApplyGameplayEffects_Validate(ACorvainPlayerController* PlayerController, const TArray<TSubclassOf<UGameplayEffect>>& EffectsToApply,
		bool bAlwaysOnEffects)
	{
		return true;
	}
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerOutOfBoundsRemoveGameplayEffects(bool bAlwaysOnEffects);
	void ServerOutOfBoundsRemoveGameplayEffects_Implementation(bool bAlwaysOnEffects);
	bool ServerOutOfBoundsRemoveGameplayEffects_Validate(bool bAlwaysOnEffects) { return true; }

	static constexpr float MaxOutOfBoundsAppliesPerSecond = 4.f;
	static constexpr float MaxOutOfBoundsApplyBurst = 8.f;

	// The rooms a client's machine has loaded, for the host's copy of its player state. The host
	// replaces the list of the caller's own player state only, whatever Player names, keeping
	// each room of its current map once and dropping the rest (logged).
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerLoadedRoomsInfo(APawn* Player, const TArray<int32>& Rooms);
	void ServerLoadedRoomsInfo_Implementation(APawn* Player, const TArray<int32>& Rooms);
	bool ServerLoadedRoomsInfo_Validate(APawn* Player, const TArray<int32>& Rooms) { return true; }

	// A player starts leaving the house: every machine's house manager hears of it, and all but
	// the triggerer's run the countdown. The host takes it only from the caller's own controller
	// with a delay and a duration of 0 to MaxHouseCountdownSeconds (refusals logged).
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerBeginHouseLeaveCountdown(APlayerController* Triggerer, float Delay, float Duration);
	void ServerBeginHouseLeaveCountdown_Implementation(APlayerController* Triggerer, float Delay, float Duration);
	bool ServerBeginHouseLeaveCountdown_Validate(APlayerController* Triggerer, float Delay, float Duration) { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void MulticastBeginHouseLeaveCountdown(APlayerController* Triggerer, float Delay, float Duration);
	void MulticastBeginHouseLeaveCountdown_Implementation(APlayerController* Triggerer, float Delay, float Duration);
	// A relay reaches only its own player: the others hear of the countdown through theirs.
	UFUNCTION(Client, Reliable)
	void ClientBeginHouseLeaveCountdown(APlayerController* Triggerer, float Delay, float Duration);
	void ClientBeginHouseLeaveCountdown_Implementation(APlayerController* Triggerer, float Delay, float Duration);

	static constexpr float MaxHouseCountdownSeconds = 60.f;

	// A client's machine tells the host's copy of one of its player's objects of something only
	// it sees (an animation's end). The host takes it only for a receiver its player owns (the
	// pawn or one of its components), and the receiver takes only a signal its state expects
	// (ServerRelaySignal.cpp); the rest is dropped and logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSendGenericSignalFromClient(UObject* SignalReceiver, const FString& Value);
	void ServerSendGenericSignalFromClient_Implementation(UObject* SignalReceiver, const FString& Value);
	bool ServerSendGenericSignalFromClient_Validate(UObject* SignalReceiver, const FString& Value) { return true; }
	// A client's request for a piece of a ghost's replay (ServerRelayGhost.cpp): the host's ghost
	// clamps it to its bytes, answers one request a round trip and the whole replay at most once
	// a second to each client, and drops the rest with a log line.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerRequestGhostReplayChunk(ASocialGhost* Ghost, uint32 Offset, uint32 Length);
	void ServerRequestGhostReplayChunk_Implementation(ASocialGhost* Ghost, uint32 Offset, uint32 Length);
	bool ServerRequestGhostReplayChunk_Validate(ASocialGhost* Ghost, uint32 Offset, uint32 Length) { return true; }
	// The host's piece of a ghost's replay, to every machine where the ghost is not the authority.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastChunkResponse(ASocialGhost* Ghost, uint32 Offset, uint32 Length, const TArray<uint8>& Data);
	void MulticastChunkResponse_Implementation(ASocialGhost* Ghost, uint32 Offset, uint32 Length, const TArray<uint8>& Data);
	// A client's purchase at the shop box it stands at (ServerRelayShop.cpp): the host finds its
	// own box at BoxLocation, prices ItemClass itself, charges the caller's player and only then
	// grants the item; the answer completes or undoes the client's sale. Refusals are logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerBuyShopItem(int32 RequestId, FVector BoxLocation, UClass* ItemClass);
	void ServerBuyShopItem_Implementation(int32 RequestId, FVector BoxLocation, UClass* ItemClass);
	bool ServerBuyShopItem_Validate(int32 RequestId, FVector BoxLocation, UClass* ItemClass) { return true; }
	UFUNCTION(Client, Reliable)
	void ClientShopPurchaseResult(int32 RequestId, bool bBought);
	void ClientShopPurchaseResult_Implementation(int32 RequestId, bool bBought);
	// Client side: sends the purchase and keeps the box that waits for its answer.
	void RequestShopPurchase(AShopBox* Box, UClass* ItemClass, int32 Price);
	// A client's box asks for the offer the host holds for the caller's player at the host's box
	// at BoxLocation (drawn for it on its first ask); answered with ClientShopOffer, a null class
	// when it has none. An ask where no box stands is refused and logged.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerAskShopOffer(FVector BoxLocation);
	void ServerAskShopOffer_Implementation(FVector BoxLocation);
	bool ServerAskShopOffer_Validate(FVector BoxLocation) { return true; }
	UFUNCTION(Client, Reliable)
	void ClientShopOffer(FVector BoxLocation, UClass* ItemClass, int32 Price);
	void ClientShopOffer_Implementation(FVector BoxLocation, UClass* ItemClass, int32 Price);
	// Client side: asks for the host's offer for the local player at Box.
	void RequestShopOffer(AShopBox* Box);

	// A cinematic for everyone asked to start: the host takes it only from the caller's own
	// controller for a live cinematic of its world (refusals logged), checks it for its own
	// player and, when it may start, starts it on every machine for that machine's player.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerCinematicEventTriggered(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions);
	void ServerCinematicEventTriggered_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions);
	bool ServerCinematicEventTriggered_Validate(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions) { return true; }

	UFUNCTION(NetMulticast, Reliable)
	void MulticastStartCinematic(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions);
	void MulticastStartCinematic_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions);
	// A relay reaches only its own player: the others hear of the start through theirs.
	UFUNCTION(Client, Reliable)
	void ClientStartCinematic(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions);
	void ClientStartCinematic_Implementation(ACinematicActor* Cinematic, APlayerController* PlayerTriggered, bool bRunConditions);
	// A shared cinematic ended for Player: the client's character is set down on safe ground
	// behind it on every machine. The host takes a client's call only for the caller's own
	// character.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerCinematicEventEnded(APlayerCharacter* Player, bool bIsInteractingPlayer);
	void ServerCinematicEventEnded_Implementation(APlayerCharacter* Player, bool bIsInteractingPlayer);
	bool ServerCinematicEventEnded_Validate(APlayerCharacter* Player, bool bIsInteractingPlayer) { return true; }
	UFUNCTION(NetMulticast, Reliable)
	void MulticastCinematicEventEnded(APlayerCharacter* Player, bool bIsInteractingPlayer);
	void MulticastCinematicEventEnded_Implementation(APlayerCharacter* Player, bool bIsInteractingPlayer);
	UFUNCTION(Client, Reliable)
	void ClientCinematicEventEnded(APlayerCharacter* Player, bool bIsInteractingPlayer);
	void ClientCinematicEventEnded_Implementation(APlayerCharacter* Player, bool bIsInteractingPlayer);
	// The host's skip of a shared cinematic reaches the client's copy. A client's own call is
	// not passed on: its copy follows the host's skip already.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSkipCinematic();
	void ServerSkipCinematic_Implementation();
	bool ServerSkipCinematic_Validate() { return true; }
	UFUNCTION(NetMulticast, Reliable)
	void MulticastSkipCinematic();
	void MulticastSkipCinematic_Implementation();
	UFUNCTION(Client, Reliable)
	void ClientSkipCinematic();
	void ClientSkipCinematic_Implementation();

private:
	void InitRelayDefaults();
	// Whether the call came from this relay's remote client (not the host's own code).
	bool IsFromRemoteClient(const TCHAR* Call) const;
	bool AcceptsBulletFromClient(const UObject* Source, UClass* Bullet, UClass* BulletPattern, const FVector& Location, const FRotator& Rotation, const FVector& AimDirection);
	bool AcceptsModifierBulletFromClient(const UObject* Source, const FVector& Location, const FRotator& Rotation, const FVector& AimDirection);
	bool AcceptsDifficultySpawnFromClient(const AEnemyBase& Enemy, const APawn& Pawn, UClass* Bullet, UClass* BulletPattern, const FVector& Location);
	ACollectibleBase* SpawnOneCollectible(UClass* CollectibleClass, const TArray<FSpawnArg>& SpawnArgs, const TArray<FWeaponCollectibleMetaModifier>& WeaponMods,
		const FVector& Location, bool bShouldFlyOut, bool bTryInstaCollect, bool bIsShopSpawn, ECollectibleUserPolicy UserPolicy);
	// Whether the caller could have locked Target: see ServerSendLockOnTarget.
	bool AcceptsLockOnTarget(const APawn& Pawn, const ULockOnTargetComponent* Target);
	// The pawn of the player this relay belongs to; null without one.
	APawn* GetCallerPawn() const;
	void WarnOfRefusedCall(FLogRateLimiter& Limiter, const TCHAR* Call, const TCHAR* Why);
	// Host side: the relays of the other players, who hear of a multicast of this one through theirs.
	void ForEachOtherRemoteRelay(TFunctionRef<void(AServerRelay&)> Visit) const;
	// Whether the host takes the client's collect of Collectible for Collector; logs a refusal.
	bool AcceptsCollectFromClient(ACollectibleBase* Collectible, APlayerCharacter* Collector, const TCHAR* Call);
	// The host's uncollected weapon pickup a client's weapon collect names: the owner of the
	// weapon object, or one holding exactly the class, arguments and traits (one within the
	// caller's reach first); null when there is none.
	AWeaponCollectible* FindNamedWeaponPickup(APlayerWeapon* WeaponObject, TSubclassOf<APlayerWeapon> WeaponClass, const TArray<FSpawnArg>& WeaponSpawnArgs,
		const TArray<FWeaponCollectibleMetaModifier>& WeaponMods, APlayerCharacter* Collector) const;
	// Whether a flag call the host received may be acted on; logs the refusal.
	bool AcceptsFlagFromClient(FName Flag, const TCHAR* Call);
	// Whether the host takes a client's enable or disable of the pad; logs the refusal.
	bool AcceptsPadSwitch(ATeleport* Teleport, bool bEnable, const TCHAR* Call);
	// Whether a pad call names a live pad; a client's that names none is refused with its line.
	bool NamesLivePad(const ATeleport* Teleport, const TCHAR* Call);
	void WarnOfRefusedMapRequest(int32 StartOffset, int32 NumBytes, const TCHAR* Why);
	EClientHitVerdict CheckDamageFromClient(const UHealthComponent* HealthComponent, const FCorvainDamageEvent& DamageEvent);
	// The sender's modular gun a hit was fired with; null when no gun of its fired it. Sets
	// bOutForeignGun when the hit names a gun the sender does not own.
	const AModularGun* FindFiringGun(const FCorvainDamageEvent& DamageEvent, bool& bOutForeignGun) const;
	void WarnOfRefusedHit(EClientHitVerdict Verdict, const UHealthComponent* HealthComponent);

	// Host side: the client's hits taken so far.
	FClientHitLedger HitLedger;
	// Host side: the client's melee hits taken so far.
	FClientMeleeHitLedger MeleeHitLedger;
	// Host side: each kind of the client's refused calls is logged at most once a second, with
	// the count held back: hits by verdict, flags on a relay without a player, refused flags.
	FLogRateLimiter RefusedHitWarnings[static_cast<int32>(EClientHitVerdict::FasterThanItsSwing) + 1];
	FLogRateLimiter OwnerlessFlagWarning;
	FLogRateLimiter RefusedFlagWarning;
	FLogRateLimiter RefusedMapRequestWarning;
	FLogRateLimiter RefusedCollectWarning;
	FLogRateLimiter RefusedWeaponSpawnWarning;
	FLogRateLimiter RefusedEffectPopWarning;
	FLogRateLimiter RefusedLockOnWarning;
	FLogRateLimiter RefusedLoadedRoomsWarning;
	FLogRateLimiter RefusedHouseCountdownWarning;
	FLogRateLimiter RefusedCinematicWarning;
	FLogRateLimiter RefusedCinematicEndWarning;
	FLogRateLimiter RefusedCinematicSkipWarning;
	FLogRateLimiter RefusedTeleportWarning;
	FLogRateLimiter RefusedDiscoveryWarning;
	FLogRateLimiter RefusedSignalWarning;
	FLogRateLimiter RefusedGhostChunkWarning;
	FLogRateLimiter RefusedPurchaseWarning;
	FLogRateLimiter RefusedOfferWarning;
	// The box standing at Location in this relay's world (boxes stand where the map put them on
	// every peer); null when none does.
	AShopBox* FindShopBoxAt(const FVector& Location) const;
	FLogRateLimiter RefusedDisableWarning;
	FLogRateLimiter RefusedDetachedIconWarning;
	FLogRateLimiter RefusedDestroyWarning;
	FLogRateLimiter RefusedPlayModeWarning;
	FLogRateLimiter RefusedAbilityWarning;
	FLogRateLimiter RefusedCollectClassWarning;
	FLogRateLimiter RefusedBulletWarning;
	FLogRateLimiter RefusedClientDamageWarning;
	// Host side: the client's bullet spawns left in its allowance, refilled at its guns' peak rate.
	float BulletAllowance = 0.f;
	double BulletAllowanceTime = -1.0;
	// Host side: the client's difficulty spawns left this second.
	float DifficultySpawnAllowance = 0.f;
	double DifficultySpawnAllowanceTime = -1.0;
	// Host side: the client's modifier bullet-event spawns left this second.
	float ModifierBulletAllowance = 0.f;
	double ModifierBulletAllowanceTime = -1.0;
	// Client side: the purchases waiting for the host's answer, by request.
	struct FPendingShopPurchase
	{
		TWeakObjectPtr<AShopBox> Box;
		UClass* ItemClass = nullptr;
		int32 Price = 0;
	};
	TMap<int32, FPendingShopPurchase> PendingShopPurchases;
	int32 NextShopRequestId = 0;
	// Host side: the distinct flags this relay's client set, at most MaxClientSetFlags.
	TSet<FName> ClientSetFlags;
	// Host side: the map bytes served since MapWindowStart, at most the buffer a second.
	double MapWindowStart = 0.0;
	int32 MapBytesInWindow = 0;
	// Host side: the last answer to a size request, at most one each half second.
	double LastMapSizeAnswer = 0.0;
	bool bMapSizeAnswered = false;
	FLogRateLimiter RefusedMapSizeWarning;
	// Host side: the out-of-bounds applies left in the client's allowance, refilled over time.
	float OutOfBoundsAllowance = 0.f;
	double OutOfBoundsAllowanceTime = -1.0;
	FLogRateLimiter RefusedOutOfBoundsWarning;
	FLogRateLimiter RefusedOutOfBoundsRateWarning;
	// Whether the client's allowance holds one more apply (taking it); logs a refusal.
	bool TakeOutOfBoundsApply();
};
