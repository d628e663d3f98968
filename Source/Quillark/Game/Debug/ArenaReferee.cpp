/*
 * Turns an arena fight into log lines and state hashes that two runs can be compared by, and hands
 * each player the configured loadout. Enemies come in through the enemy manager's broadcasts,
 * while players are found by polling in Tick; each gets a record holding what was last seen of it.
 * The event handlers and the per-tick watchers compare the world with those records and log mostly
 * the changes, so a record must be updated in the same pass that logs it. Closing the report logs
 * the summary and silences the lines that a world's teardown would otherwise cause.
 */
#include "Game/Debug/ArenaReferee.h"

#include "Game/Components/RootMotionMovementComponent.h"
#include "Game/Debug/ArenaRefereeHash.h"
#include "Game/Debug/RunReferee.h"
#include "Game/Components/ObjectiveSystemComponent.h"
#include "Game/Debug/ObjectiveReport.h"
#include "Game/Debug/ProgressionReport.h"
#include "CorvainGameState.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/GameEngine.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Aiming/LockOnTweakables.h"
#include "Game/Animation/AnimRequestDescriptionData_EnemyAction.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/CorvainAbilitySystemComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/ProficiencyComponent.h"
#include "Game/Damage/CorvainDamageEvent.h"
#include "Game/Enemies/DataAsset_EnemyBase.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyTicketTypes.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Game/Weapons/PlayerGun.h"
#include "Game/Weapons/WeaponManagerComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/InputScriptConditions.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerState.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"
#include "Net/UnrealNetwork.h"

DEFINE_LOG_CATEGORY(Arena);
// Facts of the machine's timing, kept out of the "Arena:" lines two runs of a fight compare.
DEFINE_LOG_CATEGORY_STATIC(ArenaTiming, Log, All);
// Every shot a player fires with its clip: off by default (the summary counts the shots), on with
// -LogCmds="ArenaShots Log".
DEFINE_LOG_CATEGORY_STATIC(ArenaShots, Warning, All);
DEFINE_LOG_CATEGORY_STATIC(LockOn, Log, All);

namespace ArenaRefereeConditions
{
	// "wait killed <enemy name>...": every named enemy has been killed, as this world's referee
	// saw it (an enemy it never saw is not killed), so a script fights until its targets are dead.
	const FInputScriptConditions::FRegistration Killed(TEXT("killed"), [](UWorld& World, const TArray<FString>& Names) {
		TActorIterator<AArenaReferee> Referee(&World);
		// An empty name list counts as not met, so a bare "wait killed" does not pass at once. A
		// world without a referee also keeps the script waiting.
		if (!Referee || Names.IsEmpty())
		{
			return false;
		}
		for (const FString& Name : Names)
		{
			// Names are matched against the records, so an enemy that came through a portal has to
			// be asked for by the portal's name, not by its own actor name.
			if (!Referee->HasKilled(Name))
			{
				return false;
			}
		}
		return true;
	});
}

AArenaReferee::AArenaReferee()
{
	PrimaryActorTick.bCanEverTick = true;
	// After everything else of the frame, so the hash sees the frame's outcome.
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
	// The co-op host's replicated-state hash: after every primary tick and every other secondary one.
	SecondaryActorTick.bCanEverTick = true;
	SecondaryActorTick.bStartWithTickEnabled = true;
	SecondaryActorTick.TickGroup = TG_LastDemotable;
	SecondaryActorTick.EndTickGroup = TG_LastDemotable;
	// Replicated and relevant to every connection, so that the host's hash and its frame reach
	// each client wherever that client's player stands.
	bReplicates = true;
	bAlwaysRelevant = true;
}

void AArenaReferee::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AArenaReferee, ServerHashFrame);
	DOREPLIFETIME(AArenaReferee, ServerHashEnemies);
}

void AArenaReferee::BeginPlay()
{
	Super::BeginPlay();
	bExitWhenCleared = FParse::Param(FCommandLine::Get(), TEXT("ExitWhenArenaCleared"));
	// A fight replays alike on a loaded machine as on a quiet one, as a run does.
	ARunReferee::FreezeBudgetClocks(this);
	if (bPlayerLockOn)
	{
		// The tweakables are shared by the whole process and outlive this actor, so their values
		// are kept here and put back in EndPlay.
		bSavedLockOnEnabled = LockOnTweakables::Enabled.Get();
		bSavedLockOnToggle = LockOnTweakables::AllowToggleR3.Get();
		LockOnTweakables::Enabled.GetMutable() = true;
		LockOnTweakables::AllowToggleR3.GetMutable() = true;
	}
	if (AEnemyManager* Manager = AEnemyManager::Get(this))
	{
		Manager->OnEnemyAdded.AddUniqueDynamic(this, &AArenaReferee::OnEnemyAdded);
		Manager->OnEnemyKilled.AddUniqueDynamic(this, &AArenaReferee::OnEnemyKilled);
		bBoundToManager = true;
		// Enemies that began play before the referee.
		for (AEnemyBase* Enemy : TArray<AEnemyBase*>(Manager->GetEnemies()))
		{
			// OnEnemyAdded skips an enemy that already has a record, so one that is both in this
			// list and broadcast later is still counted once.
			OnEnemyAdded(Enemy);
		}
	}
	else
	{
		UE_LOG(Arena, Warning, TEXT("no enemy manager in this world: nothing to referee"));
	}
	WatchCollectibles();
	WatchRoomObjects();
	WatchShops();
	// A client hashes the host's frame right after the packet that carried it: a later packet
	// taken in the same frame (a link that bunches them) must not change what it hashes.
	if (UNetDriver* Driver = GetNetMode() == NM_Client ? GetNetDriver() : nullptr)
	{
		// The handle is valid only where this bind was made; EndPlay uses that to tell whether
		// there is anything to remove from the driver.
		PacketHandledHandle = Driver->OnPacketHandled.AddUObject(this, &AArenaReferee::HashReplicatedStateOnClient);
	}
	// The arena is in play as soon as it opens, as a level's script would say: its menus may open.
	if (ACorvainGameState* GameState = HasAuthority() ? ACorvainGameState::Get(this) : nullptr)
	{
		GameState->SetCurrentGameState(EGameState::Game);
	}
}

void AArenaReferee::CloseReport()
{
	// Can be called early and again from EndPlay: only the first call reports. The flag also tells
	// OnEnemyRemoved and OnPlayerMetaModifierRemoved to stay quiet from now on, so that a world
	// coming down does not add lines to the fight.
	if (bReportClosed)
	{
		return;
	}
	bReportClosed = true;
	LogSummaryOnce();
	if (const AEnemyManager* Manager = bBoundToManager ? AEnemyManager::Get(this) : nullptr)
	{
		// A full update put off by the frame's time cap plays the fight differently: told here, a
		// slow machine's different hashes are explained.
		UE_LOG(ArenaTiming, Log, TEXT("enemy updates deferred by the tick manager's time cap: %llu"), Manager->GetEnemyTickManager().GetDeadlineDeferrals());
	}
}

void AArenaReferee::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Closed first, while the records and the manager can still be read and before anything below
	// is unhooked.
	CloseReport();
	if (UNetDriver* Driver = PacketHandledHandle.IsValid() ? GetNetDriver() : nullptr)
	{
		Driver->OnPacketHandled.Remove(PacketHandledHandle);
	}
	PacketHandledHandle.Reset();
	if (bPlayerLockOn)
	{
		LockOnTweakables::Enabled.GetMutable() = bSavedLockOnEnabled;
		LockOnTweakables::AllowToggleR3.GetMutable() = bSavedLockOnToggle;
	}
	if (AEnemyManager* Manager = bBoundToManager ? AEnemyManager::Get(this) : nullptr)
	{
		Manager->OnEnemyAdded.RemoveDynamic(this, &AArenaReferee::OnEnemyAdded);
		Manager->OnEnemyKilled.RemoveDynamic(this, &AArenaReferee::OnEnemyKilled);
	}
	for (const FEnemyRecord& Record : Enemies)
	{
		AEnemyBase* Enemy = Record.Enemy.Get();
		// Records outlive their enemies. A weak pointer that reads null means the actor is gone,
		// and there is nothing left to unbind from.
		if (Enemy == nullptr)
		{
			continue;
		}
		Enemy->AggressionStateChanged.RemoveDynamic(this, &AArenaReferee::OnEnemyAggressionChanged);
		Enemy->GetHealthComponent()->OnDamageTaken.RemoveDynamic(this, &AArenaReferee::OnEnemyDamageTaken);
	}
	for (const FPlayerRecord& Record : Players)
	{
		if (APlayerGun* Gun = Record.Gun.Get())
		{
			Gun->OnShotFired.RemoveDynamic(this, &AArenaReferee::OnPlayerShotFired);
		}
		if (const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Record.Pawn.Get()))
		{
			Character->GetHealthComponent()->OnDamageTaken.RemoveDynamic(this, &AArenaReferee::OnPlayerDamageTaken);
		}
	}
	Super::EndPlay(EndPlayReason);
}

bool AArenaReferee::HasKilled(const FString& EnemyName) const
{
	// The record keeps its name and its killed mark after the actor is destroyed, so the answer
	// stays true once the corpse is gone. If several records share a name, one killed among them
	// is enough.
	return Enemies.ContainsByPredicate([&EnemyName](const FEnemyRecord& Record) { return Record.bKilled && Record.Name == EnemyName; });
}

AArenaReferee::FEnemyRecord* AArenaReferee::FindRecord(const AActor* Enemy)
{
	// The result points into the Enemies array and holds only until another record is added, which
	// may move the array. Use it within the handler and do not store it.
	return Enemies.FindByPredicate([Enemy](const FEnemyRecord& Record) { return Record.Enemy.Get() == Enemy; });
}

void AArenaReferee::OnEnemyAdded(AEnemyBase* Enemy)
{
	// Both BeginPlay's catch-up loop and the manager's broadcast lead here. The record check keeps
	// an enemy from being listed twice, which would raise the total in the kill lines and keep the
	// arena from ever counting as cleared by kills alone.
	if (!IsValid(Enemy) || FindRecord(Enemy) != nullptr)
	{
		return;
	}
	FEnemyRecord& Record = Enemies.AddDefaulted_GetRef();
	Record.Enemy = Enemy;
	Record.EnemyID = Enemy->GetSignedEnemyID();
	// An enemy a portal brought in goes by the portal's name, as the placed enemies go by theirs.
	const AEnemyMaterializerBase* Portal = FindPortalOf(Enemy);
	Record.Name = Portal != nullptr ? Portal->GetName() : Enemy->GetName();
	if (Portal != nullptr)
	{
		UE_LOG(Arena, Log, TEXT("%s materialized%s"), *Record.Name, Enemy->IsElite() ? TEXT(" (elite)") : TEXT(""));
	}
	if (UHealthComponent* Health = Enemy->GetHealthComponent())
	{
		Health->OnDamageTaken.AddUniqueDynamic(this, &AArenaReferee::OnEnemyDamageTaken);
	}
	// Taken before the hook goes in, so the first aggression line starts from the state the enemy
	// had when it was added.
	Record.Aggression = Enemy->GetAggressionState();
	Enemy->AggressionStateChanged.AddUniqueDynamic(this, &AArenaReferee::OnEnemyAggressionChanged);
	Enemy->OnDestroyed.AddUniqueDynamic(this, &AArenaReferee::OnEnemyRemoved);
	WatchEnemyLoot(Enemy);
	const UDataAsset_EnemyBase* Settings = Enemy->GetSettingsDataAsset();
	UE_LOG(Arena, Log, TEXT("enemy %d %s added (%s, %s, health %.0f)"), Record.EnemyID, *Record.Name, *Enemy->GetClass()->GetName(),
		Settings != nullptr ? *Settings->GetName() : TEXT("no settings"), ArenaRefereeHash::HealthOf(Enemy));
}

const AEnemyMaterializerBase* AArenaReferee::FindPortalOf(const AEnemyBase* Enemy) const
{
	// The portal it stands over: a portal places its enemy on its own spot, raised at most.
	constexpr float MaxOffset = 100.f;
	// Height is ignored because the enemy may be raised above its portal: with the portal at (0,
	// 0, 0) and the enemy at (60, 80, 300), the flat distance is 100 and still matches. A portal
	// that reports itself materialized is passed over, so this has to be asked while the enemy is
	// being added, before its portal is done. The first match wins.
	for (TActorIterator<AEnemyMaterializerBase> It(GetWorld()); It; ++It)
	{
		if (!It->HasMaterialized() && FVector::Dist2D(It->GetActorLocation(), Enemy->GetActorLocation()) <= MaxOffset)
		{
			return *It;
		}
	}
	return nullptr;
}

void AArenaReferee::OnEnemyDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	FEnemyRecord* Record = FindRecord(DamagedActor);
	if (Record == nullptr)
	{
		return;
	}
	++Hits;
	// The kill broadcast carries only the enemy, so OnEnemyKilled names the killer and the melee
	// mark from what the latest hit left here.
	Record->LastDealer = ArenaRefereeHash::DealerOf(DamageEvent);
	Record->bLastHitMelee = DamageEvent.Descriptor.SourceType == EDamageSourceType::Melee;
	if (Record->bLastHitMelee)
	{
		UE_LOG(Arena, Log, TEXT("%s hit by %s (melee) for %.1f (attack %d), health %.1f left"), *Record->Name, *Record->LastDealer, DamageEvent.HealthLost,
			DamageEvent.FiringEventId, ArenaRefereeHash::HealthOf(DamagedActor));
		return;
	}
	UE_LOG(Arena, Log, TEXT("enemy %d hit by %s for %.1f (shot %d), health %.1f left"), Record->EnemyID, *Record->LastDealer, DamageEvent.HealthLost,
		DamageEvent.FiringEventId, ArenaRefereeHash::HealthOf(DamagedActor));
}

void AArenaReferee::OnEnemyAggressionChanged(EAggressionState OldState, EAggressionState NewState)
{
	// The broadcast names no enemy: the record whose state differs from its enemy's is the one.
	for (FEnemyRecord& Record : Enemies)
	{
		const AEnemyBase* Enemy = Record.Enemy.Get();
		// If two enemies changed state before the first broadcast arrives, both are logged in that
		// one pass and the second broadcast finds nothing different. This is also why the line is
		// built from the record and the enemy and not from the handler's arguments.
		if (Enemy == nullptr || Enemy->GetAggressionState() == Record.Aggression)
		{
			continue;
		}
		const UEnum* States = StaticEnum<EAggressionState>();
		UE_LOG(Arena, Log, TEXT("%s aggression %s to %s"), *Record.Name, *States->GetNameStringByValue(static_cast<int64>(Record.Aggression)),
			*States->GetNameStringByValue(static_cast<int64>(Enemy->GetAggressionState())));
		Record.Aggression = Enemy->GetAggressionState();
	}
}

void AArenaReferee::WatchEnemyTargets()
{
	for (FEnemyRecord& Record : Enemies)
	{
		const AEnemyBase* Enemy = Record.Enemy.Get();
		// Only the first target is told. Once the flag is set the enemy is no longer asked, and
		// later changes of target leave no line.
		const AActor* Target = Enemy != nullptr && !Record.bTargetLogged ? Enemy->GetCurrentTarget() : nullptr;
		if (Target != nullptr)
		{
			Record.bTargetLogged = true;
			UE_LOG(Arena, Log, TEXT("%s targets %s"), *Record.Name, *NameOfPlayer(Target));
		}
	}
}

void AArenaReferee::WatchEnemyGuns()
{
	for (FEnemyRecord& Record : Enemies)
	{
		const AEnemyBase* Enemy = Record.Enemy.Get();
		// As with targets, only an enemy's first firing is logged. It is polled once a tick, so
		// firing that starts and ends between two ticks is not seen.
		UWeaponManagerComponent* Weapons = Enemy != nullptr && !Record.bFiringLogged ? Enemy->GetWeaponManagerComponent() : nullptr;
		AGunBase* Gun = Weapons != nullptr ? Weapons->GetCurrentlyFiringWeapon() : nullptr;
		if (Gun != nullptr)
		{
			Record.bFiringLogged = true;
			// The weapon's name in the manager's list is preferred, as one gun class may fill
			// several slots; a gun that is not in the list goes by its class.
			const int32 Index = Weapons->GetIndexFromWeapon(Gun);
			UE_LOG(Arena, Log, TEXT("%s starts firing %s"), *Record.Name,
				Weapons->GetWeapons().IsValidIndex(Index) ? *Weapons->GetWeapons()[Index].WeaponName.ToString() : *Gun->GetClass()->GetName());
		}
	}
}

void AArenaReferee::OnPlayerLockOnStateChanged(bool bIsLockedOn, bool bIsPointingAtTarget, ULockOnComponent* LockOnComponent)
{
	ULockOnTargetComponent* Target = IsValid(LockOnComponent) ? LockOnComponent->GetLockOnTarget() : nullptr;
	TWeakObjectPtr<ULockOnTargetComponent>& Logged = LoggedLocks.FindOrAdd(LockOnComponent);
	// The broadcast also carries changes other than the target, so the last target logged for each
	// lock-on component decides. Losing the lock stores null without a line, and locking the same
	// target again afterwards is therefore logged anew.
	if (Logged.Get() == Target)
	{
		return;
	}
	Logged = Target;
	if (Target != nullptr)
	{
		UE_LOG(LockOn, Log, TEXT("%s locked %s"), *NameOfPlayer(LockOnComponent->GetOwner()), *GetNameSafe(Target->GetOwner()));
	}
}

void AArenaReferee::WatchEnemyTickets()
{
	// Builds one bit mask per enemy and player, in which the bit number is the ticket type's
	// value, and logs the bits that differ from the masks of the previous tick. Only the host does
	// this, and only once there is an enemy to hold a ticket.
	AEnemyManager* Manager = HasAuthority() && !Enemies.IsEmpty() ? AEnemyManager::Get(this) : nullptr;
	if (Manager == nullptr)
	{
		return;
	}
	const UEnum* Types = StaticEnum<EAttackTicketType>();
	TArray<TArray<uint32>> HeldNow;
	for (FEnemyRecord& Record : Enemies)
	{
		// Growing the array zeroes just the new places, so a player who joins late starts with no
		// tickets while the bits noted for the earlier players are kept. HeldNow gets the same
		// shape, but starts from zero each tick.
		Record.HeldAttackTickets.SetNumZeroed(Players.Num());
		HeldNow.AddDefaulted_GetRef().SetNumZeroed(Players.Num());
	}
	FEnemyAttackTicketManager& Tickets = Manager->AttackTicketManager;
	for (int32 Player = 0; Player < Players.Num(); ++Player)
	{
		// A player whose pawn is gone gives a null target and is asked about no type. Its new
		// masks stay zero, and any ticket held against it is then logged as released.
		ACorvainCharacter* Target = Cast<ACorvainCharacter>(Players[Player].Pawn.Get());
		for (int32 Index = 0; Index < Types->NumEnums() && Target; ++Index)
		{
			const int64 Type = Types->GetValueByIndex(Index);
			// The value has to fit as a bit of a 32-bit mask, so 1 to 31 are taken. Zero and
			// negative values are left out, in step with the loop below that starts at 1.
			if (Type > 0 && Type < 32)
			{
				NoteActiveTickets(Tickets, static_cast<uint8>(Type), Target, Player, HeldNow);
			}
		}
	}
	// A frame's releases before its takes: a ticket handed from one enemy to another within the
	// frame never reads as one more held.
	for (const bool bTaken : {false, true})
	{
		for (int32 Enemy = 0; Enemy < Enemies.Num(); ++Enemy)
		{
			for (int32 Player = 0; Player < Players.Num(); ++Player)
			{
				// The exclusive or leaves the bits that changed. With types 1 and 2 held before
				// (binary 0110) and types 2 and 3 now (1100), it gives 1010: the first pass logs
				// type 1 as released, the second logs type 3 as Active, and type 2 stays silent.
				const uint32 Changed = HeldNow[Enemy][Player] ^ Enemies[Enemy].HeldAttackTickets[Player];
				for (int32 Type = 1; Type < 32; ++Type)
				{
					if ((Changed & (1u << Type)) && ((HeldNow[Enemy][Player] & (1u << Type)) != 0) == bTaken)
					{
						UE_LOG(Arena, Log, TEXT("ticket %s %s for %s against Player_%d"), *Types->GetNameStringByValue(Type), bTaken ? TEXT("Active") : TEXT("released"),
							*Enemies[Enemy].Name, Player);
					}
				}
			}
		}
	}
	// Stored only after both passes, since each of them compares with the previous tick's masks.
	for (int32 Enemy = 0; Enemy < Enemies.Num(); ++Enemy)
	{
		Enemies[Enemy].HeldAttackTickets = HeldNow[Enemy];
	}
}

void AArenaReferee::NoteActiveTickets(FEnemyAttackTicketManager& Tickets, uint8 Type, ACorvainCharacter* Target, int32 Player, TArray<TArray<uint32>>& HeldNow) const
{
	// The ticket manager's query has the last word: standing in a ticket set, or a kind without a
	// limit, only makes an enemy worth asking about. The bit is set when the answer is Active.
	auto Note = [&](AEnemyBase* Enemy, int32 Record) {
		if (Enemy != nullptr && Tickets.QueryTicketForTarget(Enemy, Type, Target) == EEnemyTicketQueryResult::Active)
		{
			HeldNow[Record][Player] |= 1u << Type;
		}
	};
	// Without a limit every enemy holds the kind; with one, only a holder in the player's set can.
	if (Tickets.GetMaxTicketCount(Type, Target) < 0)
	{
		for (int32 Record = 0; Record < Enemies.Num(); ++Record)
		{
			Note(Enemies[Record].Enemy.Get(), Record);
		}
		return;
	}
	const FEnemyTargetTicketSet* Set = Tickets.FindTicketSet(Type, Target);
	if (Set == nullptr)
	{
		return;
	}
	for (const FEnemyTicket& Ticket : Set->ActiveTickets)
	{
		// A ticket whose enemy was destroyed gives null here, and the search could then match a
		// record whose enemy is gone as well. The null check below drops such a ticket.
		AEnemyBase* Enemy = Ticket.Enemy.Get();
		const int32 Record = Enemies.IndexOfByPredicate([Enemy](const FEnemyRecord& Each) { return Each.Enemy.Get() == Enemy; });
		if (Enemy != nullptr && Record != INDEX_NONE)
		{
			Note(Enemy, Record);
		}
	}
}

FString AArenaReferee::NameOfPlayer(const AActor* Pawn) const
{
	// The number is the pawn's place in Players, the order in which this machine first saw the
	// pawns, and it is the same number that the ticket lines print. A pawn without a record goes
	// by its actor name.
	const int32 Player = Players.IndexOfByPredicate([Pawn](const FPlayerRecord& Record) { return Record.Pawn.Get() == Pawn; });
	return Player != INDEX_NONE ? FString::Printf(TEXT("Player_%d"), Player) : GetNameSafe(Pawn);
}

FString AArenaReferee::NameOfDealer(const FCorvainDamageEvent& DamageEvent)
{
	// The records are asked first, so an enemy from a portal is named here as it is in its own
	// lines.
	const FEnemyRecord* Record = FindRecord(DamageEvent.DamageInstigatorActor.Get());
	return Record != nullptr ? Record->Name : ArenaRefereeHash::DealerOf(DamageEvent);
}

void AArenaReferee::OnPlayerDamageTaken(AActor* DamagedActor, const FCorvainDamageEvent& DamageEvent)
{
	++HitsTaken;
	// A bullet's hit names its shot, as an enemy's does, so that a touch and a shot tell apart.
	if (DamageEvent.Descriptor.SourceType == EDamageSourceType::Bullet)
	{
		UE_LOG(Arena, Log, TEXT("%s hit by %s for %.0f (shot %d), health %.0f"), *NameOfPlayer(DamagedActor), *NameOfDealer(DamageEvent),
			DamageEvent.HealthLost, DamageEvent.FiringEventId, ArenaRefereeHash::HealthOf(DamagedActor));
		return;
	}
	UE_LOG(Arena, Log, TEXT("%s hit by %s for %.0f, health %.0f"), *NameOfPlayer(DamagedActor), *NameOfDealer(DamageEvent), DamageEvent.HealthLost,
		ArenaRefereeHash::HealthOf(DamagedActor));
}

void AArenaReferee::OnEnemyRemoved(AActor* Enemy)
{
	// An enemy destroyed without having been killed leaves no corpse line, and neither does one
	// destroyed after the report was closed.
	if (const FEnemyRecord* Record = FindRecord(Enemy); Record != nullptr && Record->bKilled && !bReportClosed)
	{
		UE_LOG(Arena, Log, TEXT("%s's corpse removed"), *Record->Name);
	}
}

void AArenaReferee::OnEnemyKilled(AEnemyBase* Enemy)
{
	FEnemyRecord* Record = FindRecord(Enemy);
	// A repeated broadcast for the same enemy is dropped, so each record adds to Kills at most
	// once.
	if (Record == nullptr || Record->bKilled)
	{
		return;
	}
	Record->bKilled = true;
	++Kills;
	// The total is the number of enemies seen so far and not a fixed count: a line may read "3 of
	// 5" and, after two more have materialized, the next one "4 of 7".
	UE_LOG(Arena, Log, TEXT("enemy %d %s killed by %s (%s%d of %d)"), Record->EnemyID, *Record->Name,
		Record->LastDealer.IsEmpty() ? TEXT("nobody") : *Record->LastDealer, Record->bLastHitMelee ? TEXT("melee, ") : TEXT(""), Kills, Enemies.Num());
	// A negative time stands for not cleared yet. The first clearing is kept, even if more enemies
	// arrive and are killed later.
	if (IsCleared() && ClearedTime < 0.0)
	{
		ClearedTime = GetWorld()->GetTimeSeconds();
	}
}

void AArenaReferee::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	++Frame;
	// New players come first, because the gun and ticket watchers below walk the Players records
	// and the ticket masks are sized by them.
	ReportNewPlayers();
	WatchPlayerGuns();
	WatchHitReactions();
	WatchEnemyLocomotion();
	WatchEnemyTargets();
	WatchEnemyGuns();
	WatchEnemyTickets();
	WatchEnemyAttacks();
	WatchPlayerPockets();
	// The frame count is raised before this, so an interval of 60 hashes at frames 60, 120 and so
	// on. The check against zero turns hashing off and also keeps the remainder from dividing by
	// zero.
	if (HashInterval > 0 && Frame % HashInterval == 0)
	{
		UE_LOG(Arena, Log, TEXT("frame %d state %016llx"), Frame, ComputeStateHash());
	}
	if (!IsCleared() || bSummaryLogged)
	{
		return;
	}
	const UGameEngine* GameEngine = Cast<UGameEngine>(GEngine);
	// A cleared arena does not end the program while scripted input is still pending, so the
	// script can play on past the last kill. An engine that is no UGameEngine counts as having no
	// script.
	const bool bScriptPlaying = GameEngine != nullptr && GameEngine->HasPendingScriptedInput();
	if (bExitWhenCleared && !bScriptPlaying)
	{
		LogSummaryOnce();
		RequestEngineExit(TEXT("arena cleared"));
	}
}

void AArenaReferee::TickSecondary(float DeltaSeconds)
{
	Super::TickSecondary(DeltaSeconds);
	LogDrops();
	HashReplicatedStateOnHost();
}

void AArenaReferee::WatchObjectives(APlayerCharacter& Player)
{
	// A run's referee tells the run's objectives; the arena's own fights tell theirs here.
	if (ObjectiveReport == nullptr && !TActorIterator<ARunReferee>(GetWorld()))
	{
		// Made for the first player that needs it and then shared by those that follow. With a run
		// referee in the world it is not made here, and the objectives are left to that referee.
		ObjectiveReport = UObjectiveReport::Create(this, [](const FString& Line) { UE_LOG(Arena, Log, TEXT("%s"), *Line); });
	}
	if (ObjectiveReport != nullptr)
	{
		ObjectiveReport->Watch(Player.FindComponentByClass<UObjectiveSystemComponent>());
	}
}

void AArenaReferee::ReportNewPlayers()
{
	// Polled each tick because a player state, its pawn and the link between them can turn up in
	// different frames, above all on a client. Whatever is still incomplete is skipped and tried
	// again on the next tick.
	const AGameStateBase* GameState = GetWorld()->GetGameState();
	if (GameState == nullptr)
	{
		return;
	}
	for (const APlayerState* PlayerState : GameState->PlayerArray)
	{
		if (PlayerState == nullptr)
		{
			continue;
		}
		// A player state names its pawn on the server; on a client only the pawn's replicated player state
		// links the two, so look that way round when the player state does not know.
		APawn* Pawn = PlayerState->GetPawn();
		for (TActorIterator<APawn> It(GetWorld()); Pawn == nullptr && It; ++It)
		{
			if (It->GetPlayerState() == PlayerState)
			{
				Pawn = *It;
			}
		}
		// Records are told apart by pawn, so a player who is given a new pawn gets a new record, a
		// new number and the loadout again.
		if (Pawn == nullptr || Players.ContainsByPredicate([Pawn](const FPlayerRecord& Record) { return Record.Pawn.Get() == Pawn; }))
		{
			continue;
		}
		// Added before anything else is done for the player, because NameOfPlayer needs the record
		// to find the number. The gun starts empty on purpose: WatchPlayerGuns then sees the first
		// gun as a change and hooks its shots.
		Players.Add({Pawn, nullptr, false, false});
		if (APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn))
		{
			// These hooks go in before the loadout is given, so a modifier gained while it is
			// handed out is logged too.
			Player->LockOnComponent->OnPlayerLockOnStateChanged.AddUniqueDynamic(this, &AArenaReferee::OnPlayerLockOnStateChanged);
			Player->OnDownedStateChanged.AddUniqueDynamic(this, &AArenaReferee::OnPlayerDownedStateChanged);
			if (UMetaModifierOwnerComponent* Modifiers = Player->GetMetaModifierOwner())
			{
				Modifiers->OnModifierAdded.AddUniqueDynamic(this, &AArenaReferee::OnPlayerMetaModifierAdded);
				Modifiers->OnModifierRemoved.AddUniqueDynamic(this, &AArenaReferee::OnPlayerMetaModifierRemoved);
			}
		}
		GiveLoadout(Pawn);
		if (APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn))
		{
			GiveExtraLife(*Player);
			WatchRevives(*Player);
			ProgressionReports.Add(UProgressionReport::Watch(this, *Player, NameOfPlayer(Player), [](const FString& Line) { UE_LOG(Arena, Log, TEXT("%s"), *Line); }));
			WatchObjectives(*Player);
		}
		if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(Pawn->GetController()))
		{
			Controller->bIsLevelLoaded = true;
		}
		if (const ACorvainCharacter* Character = Cast<ACorvainCharacter>(Pawn))
		{
			Character->GetHealthComponent()->OnDamageTaken.AddUniqueDynamic(this, &AArenaReferee::OnPlayerDamageTaken);
		}
		const APlayerGun* Gun = ArenaRefereeHash::CurrentGunOf(Pawn);
		// Logged after the loadout, so it shows what the player starts the fight with. On a client
		// the weapon may not have arrived yet and then reads "none".
		UE_LOG(Arena, Log, TEXT("player %s spawned with health %.0f, weapon %s"), *Pawn->GetName(), ArenaRefereeHash::HealthOf(Pawn),
			Gun != nullptr ? *Gun->GetClass()->GetName() : TEXT("none"));
	}
}

// The broadcast does not say whose state changed: each player's is held against the last seen.
void AArenaReferee::OnPlayerDownedStateChanged(bool bIsDowned, APlayerCharacter* BeingRevivedBy, bool bIsBeingRevived, float ReviveProgress)
{
	for (FPlayerRecord& Record : Players)
	{
		const APlayerCharacter* Player = Cast<APlayerCharacter>(Record.Pawn.Get());
		const EDownedState State = Player != nullptr ? Player->GetDownedState() : EDownedState::Alive;
		const bool bDownedNow = IsDownedState(State);
		// The stored flag changes only when a player crosses between downed and not downed, so
		// broadcasts that merely carry revive progress log nothing.
		if (Player == nullptr || bDownedNow == Record.bDowned)
		{
			continue;
		}
		Record.bDowned = bDownedNow;
		if (bDownedNow)
		{
			UE_LOG(Arena, Log, TEXT("player %s downed"), *Player->GetName());
		}
		else
		{
			// Read from the player and not from the handler's arguments, which may belong to
			// another player than the one whose state is found changed here.
			const APlayerCharacter* Reviver = Player->BeingRevivedByCharacter;
			UE_LOG(Arena, Log, TEXT("player %s revived by %s"), *Player->GetName(), Reviver != nullptr ? *Reviver->GetName() : TEXT("nobody"));
		}
	}
}

// On every machine: the client's proficiency reads its costs too.
void AArenaReferee::GiveProgression(APawn* Pawn) const
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	if (Player == nullptr)
	{
		return;
	}
	// An empty reward list or unset proficiency settings leave the player with what its own class
	// set up.
	if (PlayerAdrenalineRewards.Num() > 0 && Player->AdrenalineComponent != nullptr)
	{
		Player->AdrenalineComponent->LevelRewards = PlayerAdrenalineRewards;
	}
	if (PlayerProficiency != nullptr && Player->ProficiencyComponent != nullptr)
	{
		Player->ProficiencyComponent->Settings = PlayerProficiency;
	}
}

void AArenaReferee::GiveLoadout(APawn* Pawn)
{
	// The dash's settings first: the grant fills the dash's charges from them.
	if (UDashAbilityComponent* Dash = Pawn->FindComponentByClass<UDashAbilityComponent>(); Dash != nullptr && PlayerDashSettings != nullptr)
	{
		Dash->BasicSettings = PlayerDashSettings;
	}
	// Before the melee weapon, whose collection binds the mesh's anim instance.
	const ACharacter* Character = Cast<ACharacter>(Pawn);
	// Only a mesh without an anim class is given one; a pawn that brings its own keeps it.
	if (USkeletalMeshComponent* Mesh = Character != nullptr ? Character->GetMesh() : nullptr; Mesh != nullptr && Mesh->GetAnimClass() == nullptr && PlayerAnimClass.Get() != nullptr)
	{
		Mesh->SetAnimInstanceClass(PlayerAnimClass.Get());
	}
	GiveProgression(Pawn);
	GiveFirstPersonMode(Pawn);
	GiveRainAudio(Pawn);
	// What stands above is set on every machine. From here on the host alone acts, on the pockets,
	// health, abilities and weapons.
	if (!Pawn->HasAuthority())
	{
		return;
	}
	GivePockets(Pawn);
	const ACorvainCharacter* Corvain = Cast<ACorvainCharacter>(Pawn);
	// The host's player is the one controlled here; a co-op client's may have a health of its own.
	const float MaxHealth = ClientPlayerMaxHealth > 0.f && !Pawn->IsLocallyControlled() ? ClientPlayerMaxHealth : PlayerMaxHealth;
	// With PlayerMaxHealth 100 and ClientPlayerMaxHealth 250, the host's own player gets 100 and a
	// client's gets 250; with the client value at 0 both get 100. A result of 0 or less leaves the
	// pawn's health as it is.
	if (UHealthComponent* Health = Corvain != nullptr ? Corvain->GetHealthComponent() : nullptr; Health != nullptr && MaxHealth > 0.f)
	{
		// The loadout's health may pass the cap a run's upgrades have.
		Health->MaximumMaxHealth = FMath::Max(Health->MaximumMaxHealth, MaxHealth);
		// The cap was raised just before and is never lowered: a cap of 150 with a loadout of 400
		// becomes 400, while a cap of 500 stays.
		Health->ResetMaxHealth(MaxHealth);
	}
	UPlayerAbilitySystemComponent* Abilities = Pawn->FindComponentByClass<UPlayerAbilitySystemComponent>();
	if (Abilities != nullptr && PlayerAbilities != nullptr)
	{
		UCorvainAbilitySystemComponent::GrantCorvainAbilities(Abilities, PlayerAbilities);
	}
	APlayerCharacter* Player = Cast<APlayerCharacter>(Pawn);
	// A gun the player already holds is kept, so the configured one only fills an empty hand. The
	// melee weapon below follows the same rule.
	if (Player != nullptr && PlayerGun.Get() != nullptr && ArenaRefereeHash::CurrentGunOf(Player) == nullptr)
	{
		// As a weapon pickup gives it: into the gun slot, set up for the player and attached.
		Player->CollectWeaponClass(PlayerGun.Get(), true);
	}
	if (Player != nullptr && PlayerMeleeWeapon.Get() != nullptr && !IsValid(Player->CurrentMeleeWeapon))
	{
		Player->CollectWeaponClass(PlayerMeleeWeapon.Get(), true);
	}
}

void AArenaReferee::WatchHitReactions()
{
	for (FEnemyRecord& Record : Enemies)
	{
		const AEnemyBase* Enemy = Record.Enemy.Get();
		const UAnimationMessagingComponent* Messaging = Enemy != nullptr ? Enemy->GetAnimationMessagingComponent() : nullptr;
		if (Messaging == nullptr || !Messaging->HasActiveRequest())
		{
			continue;
		}
		const FAnimationRequest& Request = Messaging->GetActiveRequest();
		const UAnimRequestDescriptionData_EnemyAction* Action = Cast<UAnimRequestDescriptionData_EnemyAction>(Request.DescriptionData);
		// A reaction stays the active request for many ticks, and its request ID lets it be logged
		// once. A second reaction with another ID gets a line of its own, while one that starts
		// and ends between two ticks is missed.
		if (Action != nullptr && Action->RequestType == EAnimationRequestType::HitReaction && Request.RequestID != Record.LastHitReactionID)
		{
			Record.LastHitReactionID = Request.RequestID;
			UE_LOG(Arena, Log, TEXT("%s hit reaction"), *Record.Name);
		}
	}
}

void AArenaReferee::WatchEnemyLocomotion()
{
	for (FEnemyRecord& Record : Enemies)
	{
		const AEnemyBase* Enemy = Record.Enemy.Get();
		const URootMotionMovementComponent* RootMotion = Enemy != nullptr ? Enemy->GetRootMotionMovementComponent() : nullptr;
		// Told once per enemy, at the first tick in which a root locomotion montage is found.
		if (!Record.bRootMotionLogged && RootMotion != nullptr && RootMotion->GetRootLocomotionMontage() != nullptr)
		{
			Record.bRootMotionLogged = true;
			UE_LOG(Arena, Log, TEXT("%s walks by root motion"), *Record.Name);
		}
	}
}

void AArenaReferee::WatchPlayerGuns()
{
	for (FPlayerRecord& Record : Players)
	{
		APlayerGun* Gun = ArenaRefereeHash::CurrentGunOf(Record.Pawn.Get());
		if (Gun != Record.Gun.Get())
		{
			if (APlayerGun* Previous = Record.Gun.Get())
			{
				Previous->OnShotFired.RemoveDynamic(this, &AArenaReferee::OnPlayerShotFired);
			}
			Record.Gun = Gun;
			// Cleared with the swap so that the old gun's reload is not carried over. Otherwise,
			// changing from a gun in mid-reload to a full one would log the full one as reloaded.
			Record.bReloading = false;
			if (Gun != nullptr)
			{
				Gun->OnShotFired.AddUniqueDynamic(this, &AArenaReferee::OnPlayerShotFired);
			}
		}
		const bool bReloading = Gun != nullptr && Gun->IsCurrentlyReloading();
		if (bReloading != Record.bReloading)
		{
			// The flag follows even when there is no gun. If the gun was destroyed in mid-reload,
			// the weak pointer already reads null, no swap is seen above, and the reload simply
			// ends here without a line.
			Record.bReloading = bReloading;
			if (bReloading)
			{
				UE_LOG(Arena, Log, TEXT("player %s reloads (%.2f s)"), *Record.Pawn->GetName(), Gun->GetReloadTimeRemaining());
			}
			else if (Gun != nullptr)
			{
				UE_LOG(Arena, Log, TEXT("player %s reloaded, ammunition %.0f"), *Record.Pawn->GetName(), Gun->GetClipDisplayNumber());
			}
		}
	}
}

void AArenaReferee::OnPlayerShotFired(AGunBase* Gun)
{
	const FPlayerRecord* Record = Players.FindByPredicate([Gun](const FPlayerRecord& Player) { return Player.Gun.Get() == Gun; });
	if (Record == nullptr || !Record->Pawn.IsValid() || !Record->Gun.IsValid())
	{
		return;
	}
	// Counted apart from the log line, so the summary has its number while the shot category is
	// off. A gun's shots count from the tick in which WatchPlayerGuns hooked it.
	++Shots;
	UE_LOG(ArenaShots, Log, TEXT("player %s shot %d, ammunition %.0f"), *Record->Pawn->GetName(), Gun->GetFiringEventId(), Record->Gun->GetClipDisplayNumber());
}

APawn* AArenaReferee::GetFirstPlayerPawn() const
{
	for (const FPlayerRecord& Player : Players)
	{
		// Goes by the order in which the players were first seen and passes over those whose pawn
		// is gone, so the result can change during a fight.
		if (APawn* Pawn = Player.Pawn.Get())
		{
			return Pawn;
		}
	}
	return nullptr;
}

void AArenaReferee::OnPlayerMetaModifierAdded(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	// One handler serves all players; the owner of the component tells which of them gained the
	// modifier.
	UE_LOG(Arena, Log, TEXT("%s gained %s"), *NameOfPlayer(Comp != nullptr ? Comp->GetOwner() : nullptr), *ArenaRefereeHash::DescribeMetaModifier(Comp, MetaModifierName));
}

void AArenaReferee::OnPlayerMetaModifierRemoved(UMetaModifierOwnerComponent* Comp, FName MetaModifierName)
{
	// Once the report is closed the world is ending: what the players held goes with it, unlost.
	if (bReportClosed)
	{
		return;
	}
	UE_LOG(Arena, Log, TEXT("%s lost %s"), *NameOfPlayer(Comp != nullptr ? Comp->GetOwner() : nullptr), *ArenaRefereeHash::DescribeMetaModifier(Comp, MetaModifierName));
}
