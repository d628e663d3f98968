#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Info.h"
#include "Game/Components/AdrenalineComponent.h"
#include "Game/Enemies/EnemyTypes.h"
#include "ArenaReferee.generated.h"

class ACollectibleBase;
class ACorvainCharacter;
class ADoor;
class AEnemyBase;
class ALootBox;
class AShopBox;
class AGunBase;
class AMeleeWeaponBase;
class APawn;
class APlayerCharacter;
class UMetaModifierOwnerComponent;
class APlayerGun;
class ULockOnComponent;
class ULockOnTargetComponent;
class UAnimInstance;
class UConsumableComponent;
class UInventory;
class UNetConnection;
class UCorvainGameplayAbilitySet;
class UDashSettingsData;
class ULootComponent;
struct FEnemyAttackTicketManager;
class UPlayerFirstPersonModeComponent;
class URainAudioComponent;
class UProficiencySettings;
class UObjectiveReport;
class UProgressionReport;
class UTeleporterHandler;
struct FCorvainDamageEvent;
class AEnemyMaterializerBase;
struct FLootSpawnNotification;

DECLARE_LOG_CATEGORY_EXTERN(Arena, Log, All);

/**
 * Placed in a test map, it reports the fight in the log as a player would follow it, one
 * "Arena:" line each: a player's pawn as it appears (health, weapon), an enemy as it joins the
 * enemy manager (id, name, class, settings, health), each shot of a player's gun (its firing
 * event id and the ammunition left), each reload's start and end, each hit on an enemy (dealer,
 * damage, health left, from the enemy's OnDamageTaken), each hit on a player (who dealt it, for
 * how much, health left), each enemy's first target and each change of its aggression (where
 * the enemy's controller runs), each hit-reaction request that starts on an enemy, each kill (from the manager's OnEnemyKilled,
 * never counted from destroyed actors), the loot a killed enemy drops ("Grunt_3 dropped
 * BP_ArenaCoin_C ×2": the copies of a class spawned in one frame), each pickup collected, a hash of the world's state every HashInterval frames
 * each change of a flyer's attack phase ("Flyer_1 attack phase Preparing": its dive's charge,
 * then Attacking and NotAttacking) and, once every enemy is dead or when play ends, the summary. It answers input scripts' "wait
 * killed <enemy name>...". With -ExitWhenArenaCleared on
 * the command line the engine is asked to quit once every enemy is dead and no scripted input
 * is left to play. On a client it reports what that client sees.
 *
 * In co-op the host also logs, every HashInterval frames, a hash of the enemies' replicated state
 * ("frame N replicated state H"), taken last in the frame so it is what that frame's send
 * carries, and sends every enemy whole and the frame number in that send only (the number is 0
 * in every other frame's, so a late resend of a lost one carries no number). When a client's
 * acknowledgements tell that the send did not reach it (lost, or dropped as late), the host
 * logs so ("frame N replicated state did not reach a client (lost): sent again"; "(held back)"
 * when a saturated link kept the send back) and numbers a later frame the same way, until one
 * numbered send has reached every client. A number waits while a client's enemy is opened but
 * not yet acknowledged (its channel sends no update before), and while an earlier numbered
 * send's fate is not known. A client logs its hash
 * of the same state as it received it ("server frame N replicated state H") right after the
 * packet that carried the number, once it has every enemy the host hashed and from the second
 * frame number it sees (the first may have come with its join); a number it does not compare it
 * logs with the reason ("server frame N not compared: ..."). The two agree on a lossy link too,
 * and whatever order the client's copies of the enemies arrived in: both hash the enemies by the
 * network ids the host gave them.
 * Between those frames a client's state is some mix of the host's sends, so no other frame is
 * compared.
 *
 * It also gives each player as it appears the arena's loadout, which stands in for the player
 * class's content defaults: the dash's settings and the animation class of the player's mesh (on
 * every machine, as the client predicts its dash and plays its own swings) and, on the authority,
 * the ability set (jump, dash, melee), a gun and a melee weapon of the arena's classes. A melee
 * hit is logged with the enemy's name ("Grunt_1 hit by Player_0 (melee) ..."), and so is a kill
 * by one.
 *
 * In a map with rooms it also logs each door opening with the player at it ("Door_1 opened by
 * Player_0"), each chest's opening with what it dropped on the host ("chest opened, dropped
 * BP_ArenaCoin_C ×3") and each teleport's arrival ("Player_0 teleported to Pad_1").
 */
UCLASS()
class QUILLARK_API AArenaReferee : public AInfo
{
	GENERATED_BODY()

public:
	AArenaReferee();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void TickSecondary(float DeltaSeconds) override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

	// "Player_<n>" by the order the players joined, else the actor's own name.
	FString NameOfPlayer(const AActor* Pawn) const;

	// Players' and enemies' transforms and health, and the live bullets' positions, in a stable
	// order: two runs that play alike hash alike, and a listen server and its client hash the
	// replicated state alike.
	uint64 ComputeStateHash() const;
	// Each enemy's network id in id order, whether it lives and, while it does, its health and
	// its location as movement replication carries it (the host's own, a client's last received
	// one). Never by name or by the order the enemies arrived in: a client names its copies of
	// spawned enemies itself, by the order their channels opened.
	uint64 ComputeReplicatedStateHash() const;
	FString MakeSummary() const;
	// Ends the report: the summary and the tick manager's timing line, once; a corpse the world
	// takes with it afterwards is no event of the fight.
	void CloseReport();

	int32 GetEnemiesAdded() const { return Enemies.Num(); }
	int32 GetKills() const { return Kills; }
	int32 GetHits() const { return Hits; }
	int32 GetShots() const { return Shots; }
	int32 GetHitsTaken() const { return HitsTaken; }
	int32 GetFrame() const { return Frame; }
	bool IsCleared() const { return Enemies.Num() > 0 && Kills == Enemies.Num(); }
	// Whether the enemy of that object name was seen killed here.
	bool HasKilled(const FString& EnemyName) const;

	UPROPERTY(EditAnywhere, Category = "Arena")
	int32 HashInterval = 60;

	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	UCorvainGameplayAbilitySet* PlayerAbilities = nullptr;

	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	UDashSettingsData* PlayerDashSettings = nullptr;

	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	TSubclassOf<APlayerGun> PlayerGun;

	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	TSubclassOf<AMeleeWeaponBase> PlayerMeleeWeapon;

	// Given to a player's mesh that has no animation class, before its melee weapon.
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	TSubclassOf<UAnimInstance> PlayerAnimClass;

	// Above 0, each player's maximum and starting health (on the authority); 0 leaves them be.
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	float PlayerMaxHealth = 0.f;

	// Above 0, in place of PlayerMaxHealth for each player a co-op client controls.
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	float ClientPlayerMaxHealth = 0.f;

	// Lock-on and its toggle button are on for the session while the referee plays (off by
	// default); each new lock is logged ("LockOn: <player> locked <enemy>").
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	bool bPlayerLockOn = false;

	// Each player gets pockets for consumables (made on the host), which the player class's
	// content would give it.
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	bool bPlayerPockets = false;

	// When set, each player's adrenaline grants these modifiers at their levels.
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	TArray<FAdrenalineLevelRewards> PlayerAdrenalineRewards;

	// When set, each player's proficiency tuning.
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	UProficiencySettings* PlayerProficiency = nullptr;

	// When set, each player gets a first-person mode of this class at its head (on every
	// machine: the blend is its own machine's) and its mesh the tag that hides it from its owner
	// there; each blend's end is logged ("FirstPerson: <player> fully active at frame F", "...
	// back in third person at frame G").
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	TSubclassOf<UPlayerFirstPersonModeComponent> PlayerFirstPersonMode;

	// When set, the player this machine controls gets a rain sound of this class (each machine
	// hears the rain around its own player).
	UPROPERTY(EditAnywhere, Category = "Arena|Loadout")
	TSubclassOf<URainAudioComponent> PlayerRainAudio;

protected:
	// The host frame whose replicated state was last hashed (0: none yet), and how many enemies
	// it had; sent in that frame's send.
	UPROPERTY(Replicated)
	int32 ServerHashFrame = 0;
	UPROPERTY(Replicated)
	int32 ServerHashEnemies = 0;

	UFUNCTION()
	void OnEnemyAdded(AEnemyBase* Enemy);
	UFUNCTION()
	void OnEnemyKilled(AEnemyBase* Enemy);
	// A killed enemy's body going, at the end of its death behaviour.
	UFUNCTION()
	void OnEnemyRemoved(AActor* Enemy);
	UFUNCTION()
	void OnEnemyDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnPlayerShotFired(AGunBase* Gun);
	UFUNCTION()
	void OnPlayerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent);
	UFUNCTION()
	void OnEnemyAggressionChanged(EAggressionState OldState, EAggressionState NewState);
	// A player went down or was revived (co-op): logged with the reviver.
	UFUNCTION()
	void OnPlayerDownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress);
	// "Player_0 gained MM_ArenaFury (Artefact)" and "... lost ...".
	UFUNCTION()
	void OnPlayerMetaModifierAdded(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void OnPlayerMetaModifierRemoved(UMetaModifierOwnerComponent* Comp, FName MetaModifierName);
	UFUNCTION()
	void OnFirstPersonActivateCompleted(UPlayerFirstPersonModeComponent* FirstPersonModeComp);
	UFUNCTION()
	void OnFirstPersonDeactivateCompleted(UPlayerFirstPersonModeComponent* FirstPersonModeComp);
	UFUNCTION()
	void OnPlayerLockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* LockOnComponent);
	// Pickups: each collection is logged, a class's first with "(first)".
	UFUNCTION()
	void OnCollectibleFirstCollected(ACollectibleBase* Collectible, AActor* Interactor);
	UFUNCTION()
	void OnCollectibleCollected(ACollectibleBase* Collectible, AActor* Interactor);
	// An enemy's loot: the copies of one class a kill drops in a frame are logged together.
	UFUNCTION()
	void OnEnemyLootSpawned(ULootComponent* LootComp, const FLootSpawnNotification& Notification);
	// (ArenaRefereeRooms.cpp) Doors, chests and teleport pads.
	UFUNCTION()
	void OnDoorOpenChanged(ADoor* Door);
	UFUNCTION()
	void OnChestSpawned(ALootBox* LootBox);
	UFUNCTION()
	void OnTeleportArrival(ACorvainCharacter* ArrivingCharacter, UTeleporterHandler* SourceTeleport);
	// (ArenaRefereeShop.cpp) A shop box's sale ("Player_0 bought BP_ArenaMedkit_C for 10, money
	// left 5") and, on the host, each consumable a player uses ("Player_0 used BP_ArenaMedkit_C",
	// named by the pickup it came in; "(kept)" when the use left it in its pocket).
	UFUNCTION()
	void OnShopItemBought(AShopBox* ShopBox, UClass* ItemClass, int32 Price, AActor* Buyer);
	UFUNCTION()
	void OnPlayerItemConsumed(UInventory* Inventory, UObject* InventoryItem);
	UFUNCTION()
	void OnPlayerItemUsedWithoutConsume(UInventory* Inventory, UConsumableComponent* Consumable);
	// (ArenaRefereeExtraLife.cpp) With "-ArenaExtraLife=<code name>", the host gives each player
	// that meta-modifier as it arrives; on every machine each revive of a player's death system
	// is logged with the meta-modifier that pays for it ("Player_0 revive started
	// (MM_ExtraLife)", "... completed ...").
	void GiveExtraLife(APlayerCharacter& Player);
	void WatchRevives(APlayerCharacter& Player);

private:
	struct FEnemyRecord
	{
		TWeakObjectPtr<AEnemyBase> Enemy;
		int32 EnemyID = -1;
		FString Name;
		// The network id the host gave it (0 until known here): what names it alike on every
		// machine, kept once its actor is gone.
		uint32 NetId = 0;
		FString LastDealer;
		// Whether the last hit was a melee weapon's.
		bool bLastHitMelee = false;
		// The id of the last hit-reaction request seen active on it.
		int32 LastHitReactionID = -1;
		// The aggression state last logged, and whether its first target was.
		EAggressionState Aggression = EAggressionState::EAS_Inactive;
		bool bTargetLogged = false;
		// Whether its first firing of a gun was logged.
		bool bFiringLogged = false;
		// Whether its first root-motion locomotion was logged.
		bool bRootMotionLogged = false;
		// The threats of its threat component seen so far; whether one announced an attack that
		// has not fired yet, and whether it fired a gun at the last look.
		int32 ThreatsSeen = 0;
		bool bAttackAnnounced = false;
		bool bWasFiring = false;
		// A flyer's attack phase at the last look (its dive's charge, dive and end).
		EAttackPhase AttackPhase = EAttackPhase::EAP_NotAttacking;
		bool bKilled = false;
		// Per player, one bit per attack type whose active ticket it held at the last look.
		TArray<uint32> HeldAttackTickets;
	};

	struct FPlayerRecord
	{
		TWeakObjectPtr<APawn> Pawn;
		// The gun whose shots are counted, and whether it was reloading last frame.
		TWeakObjectPtr<APlayerGun> Gun;
		bool bReloading = false;
		bool bDowned = false;
		// Whether its pockets, once it has them, are bound.
		bool bPocketsWatched = false;
	};

	// On the host, per client: the last frame numbered for it, the packets its send made
	// (EndPacket 0 while that send is still to come) and the link's saturated frames before it;
	// whether that send's fate is awaited, and whether a numbered send is owed to it.
	struct FHashDelivery
	{
		TWeakObjectPtr<UNetConnection> Connection;
		int32 Frame = 0;
		uint32 FirstPacket = 0;
		uint32 EndPacket = 0;
		uint32 SaturatedFrames = 0;
		bool bAwaited = false;
		bool bOwed = false;
	};

	FEnemyRecord* FindRecord(const AActor* Enemy);
	void ReportNewPlayers();
	void WatchObjectives(APlayerCharacter& Player);
	void GiveLoadout(APawn* Pawn);
	// The adrenaline rewards and proficiency settings of the loadout, when set.
	void GiveProgression(APawn* Pawn) const;
	void GiveFirstPersonMode(APawn* Pawn);
	// ArenaRefereeAudio.cpp.
	void GiveRainAudio(APawn* Pawn);
	// Follows each player's current gun: binds its shots, reports its reloads.
	void WatchPlayerGuns();
	// Reports each hit-reaction request that becomes active on an enemy.
	void WatchHitReactions();
	// Logs once per enemy that its locomotion plays by root motion.
	void WatchEnemyLocomotion();
	// Logs each enemy's first target.
	void WatchEnemyTargets();
	void WatchEnemyGuns();
	// Logs each attack ticket an enemy takes up or gives back against a player.
	void WatchEnemyTickets();
	// Marks in HeldNow the enemies holding an active ticket of Type against the player: the
	// holders of its set only, not every enemy.
	void NoteActiveTickets(FEnemyAttackTicketManager& Tickets, uint8 Type, ACorvainCharacter* Target, int32 Player, TArray<TArray<uint32>>& HeldNow) const;
	// (ArenaRefereeAttacks.cpp) Logs each threat an enemy announces and the volley it fires next,
	// and each change of a flyer's attack phase.
	void WatchEnemyAttacks();
	// The portal an enemy is just coming out of, or null.
	const AEnemyMaterializerBase* FindPortalOf(const AEnemyBase* Enemy) const;
	// An enemy's as the referee names it, else the hit's instigator's or source's own.
	FString NameOfDealer(const FCorvainDamageEvent& DamageEvent);
	void LogSummaryOnce();
	void HashReplicatedStateOnHost();
	// Whether a client lacks a numbered send (a new number is due, or one missed it), and
	// whether one's numbered send is still on its way.
	bool FollowHashDeliveries(bool& bAnyAwaited);
	// Whether every enemy can go whole to each client owed a numbered send.
	bool CanSendEnemiesWhole() const;
	// Learns what became of a client's numbered send: still on its way, taken, or missed.
	void FollowHashDelivery(FHashDelivery& Delivery);
	void HashReplicatedStateOnClient();
	// Notes the network id of each enemy that has one by now and was not noted yet.
	void NoteEnemyNetIds();
	APawn* GetFirstPlayerPawn() const;

	// (ArenaRefereePickups.cpp)
	void WatchCollectibles();
	void WatchCollectible(ACollectibleBase* Collectible);
	void WatchEnemyLoot(AEnemyBase* Enemy);
	void LogDrops();
	// (ArenaRefereeRooms.cpp)
	void WatchRoomObjects();
	// (ArenaRefereeShop.cpp)
	void WatchShops();
	void GivePockets(APawn* Pawn);
	void WatchPlayerPockets();
	void LogItemUsed(UInventory* Inventory, const AActor* Item, const TCHAR* Suffix);
	void NotePickupOfItem(const ACollectibleBase* Collectible);

	struct FDrop
	{
		FString Source;
		FString ClassName;
		int32 Count = 0;
	};

	TArray<FEnemyRecord> Enemies;
	TArray<FPlayerRecord> Players;
	UPROPERTY()
	TArray<UProgressionReport*> ProgressionReports;
	UPROPERTY()
	UObjectiveReport* ObjectiveReport = nullptr;
	// By player: the code name of the meta-modifier paying for its running revive.
	TMap<TWeakObjectPtr<APlayerCharacter>, FName> RevivePayers;
	TWeakObjectPtr<ACollectibleBase> FirstCollected;
	TArray<FDrop> Drops;
	// The pickup class each carried item class came in, by name.
	TMap<FString, FString> PickupOfItemClass;
	int32 Kills = 0;
	int32 Hits = 0;
	int32 Shots = 0;
	int32 HitsTaken = 0;
	int32 Frame = 0;
	int32 LastClientHashFrame = 0;
	TArray<FHashDelivery> HashDeliveries;
	// An interval's frame came and is not numbered yet (a client's send was still awaited).
	bool bHashDue = false;
	FDelegateHandle PacketHandledHandle;
	double ClearedTime = -1.0;
	bool bSummaryLogged = false;
	bool bReportClosed = false;
	bool bExitWhenCleared = false;
	bool bBoundToManager = false;
	// The lock-on switches as they were before bPlayerLockOn set them.
	bool bSavedLockOnEnabled = false;
	bool bSavedLockOnToggle = false;
	TMap<TWeakObjectPtr<ULockOnComponent>, TWeakObjectPtr<ULockOnTargetComponent>> LoggedLocks;
};
