/*
 * Decides loot requests, spawns the resulting pickups over several frames and tells each source
 * what it spawned. The Server_ calls check a request, roll it where needed and put single copies
 * into PendingSpawns; the tick, enabled only while that queue holds something, takes them out and
 * spawns them. Pickups that do not replicate are also sent to the remote players' own spawners,
 * which create local copies. On the authority each spawn is written to a replicated ring of
 * notifications, and DispatchNotifications, run on both sides, passes the records to the loot
 * components they came from.
 */
#include "Game/Components/LootSpawnerComponent.h"

#include "CorvainGameplayStatics.h"
#include "CorvainMultiplayerStatics.h"
#include "Engine/NetDriver.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Components/LootComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/Loot/LootManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"
#include "Net/UnrealNetwork.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
	// Half the width of the random spread on each axis; zero or less turns the spread off.
	TAutoConsoleVariable<float> CVarLootSpawnOffset(TEXT("Corvain.Loot.SpawnOffset"), 50.f, TEXT("Random offset for loot spawning to prevent physics issues."), ECVF_Cheat);
	const FName FirstPlayFlag(TEXT("FirstPlay"));

	float RandUnit()
	{
		return static_cast<float>(FMath::Rand()) / 32767.f;
	}

	// Says that the actor exists and is not being destroyed; it does not look at health.
	bool IsAlivePlayer(const APlayerCharacter* Player)
	{
		return IsValid(Player) && !Player->IsActorBeingDestroyed();
	}

	// Reads the type from the class default object, so it is known before anything is spawned. A
	// class that is no collectible gives UNKNOWN, which no type multiplier matches.
	ECollectibleType CollectibleTypeOf(const FLootResult& Result)
	{
		const UClass* Class = Result.ActorClass.Get();
		const ACollectibleBase* Default = Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) ? Cast<ACollectibleBase>(Class->GetDefaultObject()) : nullptr;
		return Default != nullptr ? Default->CollectibleType : ECollectibleType::UNKNOWN;
	}
}

// Runs Callback at once, and at most one time. An Object that is not a usable player character,
// such as a loot component, falls back to the first player character found in its world. When the
// chosen character has no spawner the callback is not run and the request is dropped silently.
void WithLootSpawnerComponent(UObject* Object, TFunctionRef<void(ULootSpawnerComponent&)> Callback)
{
	ABasePlayerCharacter* Character = Cast<ABasePlayerCharacter>(Object);
	if (!IsValid(Character) || Character->IsActorBeingDestroyed())
	{
		Character = nullptr;
		UWorld* World = Object != nullptr ? Object->GetWorld() : nullptr;
		for (TActorIterator<ABasePlayerCharacter> It(World); World != nullptr && It; ++It)
		{
			Character = *It;
			break;
		}
	}
	ULootSpawnerComponent* Spawner = IsValid(Character) ? Character->FindComponentByClass<ULootSpawnerComponent>() : nullptr;
	if (Spawner != nullptr)
	{
		Callback(*Spawner);
	}
}

// Translates a policy into one callback for each separate drop: the first argument steers the loot
// decision, the second says whose pickup it is. Outside co-op, Each and Interacter collapse into
// one shared drop. In co-op, Each calls back twice, so a caller that rolls inside the callback
// rolls once per player.
void ExpandCollectibleSpawnPolicy(const UObject* WorldContext, ECollectibleSpawnPolicy Policy, const APlayerCharacter* Interacter,
	TFunctionRef<void(ECollectibleSpawnPolicy, ECollectibleUserPolicy)> Callback)
{
	const bool bMultiplayer = UCorvainMultiplayerStatics::IsMultiplayer(WorldContext);
	switch (Policy)
	{
	case ECollectibleSpawnPolicy::Shared:
		Callback(ECollectibleSpawnPolicy::Shared, ECollectibleUserPolicy::Everybody);
		break;
	case ECollectibleSpawnPolicy::Each:
		if (!bMultiplayer)
		{
			Callback(ECollectibleSpawnPolicy::Shared, ECollectibleUserPolicy::Everybody);
			break;
		}
		Callback(ECollectibleSpawnPolicy::Specific_Server, ECollectibleUserPolicy::Specific_Server);
		Callback(ECollectibleSpawnPolicy::Specific_Client, ECollectibleUserPolicy::Specific_Client);
		break;
	case ECollectibleSpawnPolicy::Interacter:
		if (!bMultiplayer)
		{
			Callback(ECollectibleSpawnPolicy::Shared, ECollectibleUserPolicy::Everybody);
		}
		else if (Interacter != nullptr && Interacter->IsClient())
		{
			Callback(ECollectibleSpawnPolicy::Specific_Client, ECollectibleUserPolicy::Specific_Client);
		}
		else if (Interacter != nullptr && Interacter->IsHost())
		{
			Callback(ECollectibleSpawnPolicy::Specific_Server, ECollectibleUserPolicy::Specific_Server);
		}
		// In co-op an Interacter policy without an interacter makes no callback, so nothing drops.
		// Callers that pass null need the policy resolved beforehand.
		break;
	case ECollectibleSpawnPolicy::Specific_Server:
		Callback(ECollectibleSpawnPolicy::Specific_Server, ECollectibleUserPolicy::Specific_Server);
		break;
	case ECollectibleSpawnPolicy::Specific_Client:
		Callback(ECollectibleSpawnPolicy::Specific_Client, ECollectibleUserPolicy::Specific_Client);
		break;
	default:
		break;
	}
}

ULootSpawnerComponent::ULootSpawnerComponent()
{
	SetIsReplicatedByDefault(true);
	PrimaryComponentTick.bCanEverTick = true;
	// QueueLootSpawns switches the tick on, and the tick switches itself off once the queue is
	// empty.
	PrimaryComponentTick.bStartWithTickEnabled = false;
	// Both arrays keep this size from here on: slots are overwritten in turn, and a handled id is
	// stored under its record's slot. An id of zero marks an empty slot.
	Notifications.SetNum(NotificationCount);
	HandledNotificationIds.SetNumZeroed(NotificationCount);
	// One counter for each drop group, indexed by the enum value, which is why COUNT gives the
	// size.
	AltLootGroupCounters.SetNumZeroed(static_cast<int32>(ECollectibleDropGroup::COUNT));
}

void ULootSpawnerComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ULootSpawnerComponent, Notifications);
}

// ---- Requests

const TCHAR* ULootSpawnerComponent::FindClientRefusal(const FLootSpawnDefinition& LootDefinition, const FLootResult* LootResult, const TCHAR* Call)
{
	// Returns the reason for a refusal, or null when the request is accepted. The enum and queue
	// checks apply to every caller, the server's own included; the ones after the sender lookup
	// apply only to calls that came from a remote peer.
	constexpr uint8 GroupCount = static_cast<uint8>(ECollectibleDropGroup::COUNT);
	if (static_cast<uint8>(LootDefinition.LootGroup) >= GroupCount || static_cast<uint8>(LootDefinition.AltLootGroup) >= GroupCount)
	{
		return TEXT("a drop group that does not exist");
	}
	// Relies on Specific_Client being the highest policy value; a policy added after it would be
	// refused here.
	if (static_cast<uint8>(LootDefinition.SpawnPolicy) > static_cast<uint8>(ECollectibleSpawnPolicy::Specific_Client))
	{
		return TEXT("a spawn policy that does not exist");
	}
	if (PendingSpawns.Num() >= MaxPendingSpawns)
	{
		return TEXT("the queue is full");
	}
	// No remote sender means the call was made locally, so the client limits do not apply.
	if (UNetDriver::FindRemoteCallSender(this, FName(Call)) == nullptr)
	{
		return nullptr;
	}
	const ULootManager* LootManager = ULootManager::Get(this);
	// With a ready result the fixed client limit counts. Without one it is the largest count the
	// loot manager knows, or 1 when there is no manager.
	const int32 MaxCount = LootResult != nullptr ? MaxClientLootCount : (LootManager != nullptr ? LootManager->GetLargestMaxCount() : 1);
	const float Probability = LootDefinition.LootProbability;
	const AActor* Pawn = GetOwner();
	// The finite test has to be there, since NaN compares false with both bounds and would pass
	// the range check.
	if (!FMath::IsFinite(Probability) || Probability < 0.f || Probability > 1.f)
	{
		return TEXT("a probability outside 0 to 1");
	}
	if (LootDefinition.LootCount < 1 || LootDefinition.LootCount > MaxCount)
	{
		return TEXT("a count no loot source gives");
	}
	if (LootDefinition.Transform.ContainsNaN() || Pawn == nullptr
		|| FVector::Dist(LootDefinition.Transform.GetTranslation(), Pawn->GetActorLocation()) > MaxClientSpawnDistance)
	{
		return TEXT("a place away from the client's player");
	}
	if (const TCHAR* Why = LootResult != nullptr ? FindClientResultRefusal(LootDefinition, *LootResult) : nullptr)
	{
		return Why;
	}
	const double Now = UGameplayStatics::GetRealTimeSeconds(this);
	// A fixed window of one second, opened by the first counted call: with a start at 12.0, a call
	// at 12.9 still belongs to it and one at 13.0 opens the next. A clock that reads earlier than
	// the start also opens a new window; otherwise the old count would hold until the time caught
	// up.
	if (ClientCallWindowStart < 0.0 || Now - ClientCallWindowStart >= 1.0 || Now < ClientCallWindowStart)
	{
		ClientCallWindowStart = Now;
		ClientCallsInWindow = 0;
	}
	// Last on purpose: the counter has a side effect, and only requests that passed the checks
	// above are counted.
	return ++ClientCallsInWindow > MaxClientCallsPerSecond ? TEXT("more than 10 requests a second") : nullptr;
}

// Checks a result that the client brings along. Its class has to be a collectible that the loot
// manager can produce, because the paths taking a ready result spawn that class without asking the
// loot table again.
const TCHAR* ULootSpawnerComponent::FindClientResultRefusal(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult) const
{
	if (LootResult.Count < 1 || LootResult.Count > MaxClientLootCount)
	{
		return TEXT("a count no loot source gives");
	}
	const UClass* Class = LootResult.ActorClass.Get();
	if (Class == nullptr || !Class->IsChildOf(ACollectibleBase::StaticClass()))
	{
		return TEXT("a class that is no pickup");
	}
	const ULootManager* LootManager = ULootManager::Get(this);
	if (LootManager == nullptr || !LootManager->CanProduce(Class))
	{
		return TEXT("a pickup no loot table gives");
	}
	return FMath::IsFinite(LootResult.Probability) ? nullptr : TEXT("a probability outside 0 to 1");
}

// Call has to be the exact name of the remote function, because the sender is looked up by it. The
// warning is rate limited so that repeated refusals do not flood the log.
bool ULootSpawnerComponent::AcceptsRequest(const FLootSpawnDefinition& LootDefinition, const FLootResult* LootResult, const TCHAR* Call)
{
	const TCHAR* Why = FindClientRefusal(LootDefinition, LootResult, Call);
	if (Why == nullptr)
	{
		return true;
	}
	UE_LOG_RATE_LIMITED(RefusedRequestWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused %s: %s"), *GetNameSafe(GetOwner()), Call, Why);
	return false;
}

// The instigator comes first and this component's owner second, so modifiers are taken from the
// player who caused the drop even when another player's spawner handles it.
APlayerCharacter* ULootSpawnerComponent::ResolveLootPlayer(const FLootSpawnDefinition& Definition) const
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Definition.Instigator.Get());
	if (!IsValid(Player))
	{
		Player = Cast<APlayerCharacter>(GetOwner());
	}
	return IsValid(Player) ? Player : nullptr;
}

// Rolls twice: once for the whole request and then once for each result of the table, with the
// player's drop bonus added to both. With a request probability of 0.2, a bonus of 0.1 and a
// result probability of 0.5, the request passes at 0.3 and each try at 0.6. A count of 2 makes two
// tries for each callback of the policy.
void ULootSpawnerComponent::Server_SpawnLoot_Implementation(const FLootSpawnDefinition& LootDefinition)
{
	if (!AcceptsRequest(LootDefinition, nullptr, TEXT("Server_SpawnLoot")))
	{
		return;
	}
	ECollectibleDropGroup Group = LootDefinition.LootGroup;
	int32 Count = LootDefinition.LootCount;
	float Probability = LootDefinition.LootProbability;
	float Bonus = 0.f;
	APlayerCharacter* Player = ResolveLootPlayer(LootDefinition);
	if (IsAlivePlayer(Player))
	{
		Bonus = Player->GetItemDropRateModifier();
		// The override goes first and shuts out the alternative group; a request it takes over
		// does not advance the alternative counter either. Its activation is spent here, even if
		// the roll below then fails.
		const bool bOverridden = ApplyLootOverride(Player->GetMetaModifiers(), Group, Count, Probability);
		if (!bOverridden && LootDefinition.AltLootGroup != ECollectibleDropGroup::UNKNOWN && UCorvainGameplayStatics::GetPersistentGameplayFlag(this, FirstPlayFlag))
		{
			ApplyAltLootGroup(*Player, LootDefinition, Group, Count, Probability);
		}
	}
	// A negative bonus can push the sum below zero, so it is held at zero, which never passes.
	if (!UKismetMathLibrary::RandomBoolWithWeight(FMath::Max(Bonus + Probability, 0.f)))
	{
		return;
	}
	ULootManager* LootManager = ULootManager::Get(this);
	if (LootManager == nullptr)
	{
		return;
	}
	ExpandCollectibleSpawnPolicy(this, LootDefinition.SpawnPolicy, nullptr, [&](ECollectibleSpawnPolicy Spawn, ECollectibleUserPolicy User) {
		for (int32 Try = 0; Try < Count; ++Try)
		{
			FLootResult Result;
			if (LootManager->DetermineLoot(Group, Spawn, Result) && UKismetMathLibrary::RandomBoolWithWeight(FMath::Max(Result.Probability + Bonus, 0.f)))
			{
				SpawnLootResult(LootDefinition, Result, User);
			}
		}
	});
}

// The first modifier that wants to switch wins and the rest are not asked. A SpawnCount below 1 or
// a Probability of zero or less keeps the request's own value, while the group is replaced in any
// case.
bool ULootSpawnerComponent::ApplyLootOverride(const TArray<UMetaModifierComponent*>& Modifiers, ECollectibleDropGroup& Group, int32& Count, float& Probability) const
{
	for (UMetaModifierComponent* Modifier : Modifiers)
	{
		if (IsValid(Modifier) && Modifier->LootOverride.ShouldSwitch(*Modifier, Group))
		{
			Count = Modifier->LootOverride.SpawnCount >= 1 ? Modifier->LootOverride.SpawnCount : Count;
			Probability = Modifier->LootOverride.Probability > 0.f ? Modifier->LootOverride.Probability : Probability;
			Group = Modifier->LootOverride.GroupOut;
			Modifier->ConsumeActivation();
			return true;
		}
	}
	return false;
}

// Makes the alternative group likelier the longer it stays away. Each request naming the group
// advances its counter, whichever source sent it. Below the threshold nothing switches, from there
// on a roll decides, and at the guarantee the switch is certain. If the threshold were 3 and the
// guarantee 6, requests 1 and 2 would never switch, 3 to 5 would roll and 6 would switch.
void ULootSpawnerComponent::ApplyAltLootGroup(APlayerCharacter& Player, const FLootSpawnDefinition& Definition, ECollectibleDropGroup& Group, int32& Count, float& Probability)
{
	const int32 CounterIndex = static_cast<int32>(Definition.AltLootGroup);
	if (!AltLootGroupCounters.IsValidIndex(CounterIndex))
	{
		return;
	}
	int32& Counter = AltLootGroupCounters[CounterIndex];
	++Counter;
	if (Counter < AltLootGroupThreshold)
	{
		return;
	}
	if (Counter < AltLootGroupGuarantee && RandUnit() > Player.GetEnemyAltDropChanceModifier() + AltLootGroupProbability)
	{
		return;
	}
	Group = Definition.AltLootGroup;
	Count = 1;
	// With a probability of 1 the request roll in the caller passes, unless a negative bonus
	// lowers it: a bonus of -0.2 leaves 0.8.
	Probability = 1.f;
	for (UMetaModifierComponent* Modifier : Player.GetMetaModifiers())
	{
		// Asked with the alternative group, not the original one; the first match may redirect the
		// drop again and set its count and probability.
		if (IsValid(Modifier) && Modifier->AltLootOverride.ShouldSwitch(*Modifier, Definition.AltLootGroup))
		{
			Count = FMath::Max(Modifier->AltLootOverride.SpawnCount, 1);
			Probability = Modifier->AltLootOverride.Probability > 0.f ? Modifier->AltLootOverride.Probability : 1.f;
			Group = Modifier->AltLootOverride.GroupOut;
			Modifier->ConsumeActivation();
			break;
		}
	}
	// Reset only after a switch, so the early returns above keep the progress made so far.
	Counter = 0;
}

void ULootSpawnerComponent::Server_SpawnManualLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	if (!AcceptsRequest(LootDefinition, &LootResult, TEXT("Server_SpawnManualLoot")))
	{
		return;
	}
	// The number of copies is the request's LootCount. Result.Count and the player's multipliers
	// play no part on this path.
	ExpandCollectibleSpawnPolicy(this, LootDefinition.SpawnPolicy, nullptr,
		[&](ECollectibleSpawnPolicy, ECollectibleUserPolicy User) { QueueLootSpawns(LootDefinition, LootResult, User, LootDefinition.LootCount); });
}

void ULootSpawnerComponent::Server_SpawnSpecificLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	if (!AcceptsRequest(LootDefinition, &LootResult, TEXT("Server_SpawnSpecificLoot")))
	{
		return;
	}
	// The result is already decided, so no probability is rolled; unlike the manual path, its
	// count goes through the player's multipliers.
	ExpandCollectibleSpawnPolicy(this, LootDefinition.SpawnPolicy, nullptr,
		[&](ECollectibleSpawnPolicy, ECollectibleUserPolicy User) { SpawnLootResult(LootDefinition, LootResult, User); });
}

// Rounds twice, first after the coin multiplier and then after the modifier factor. A count of 3
// with a coin multiplier of 1.5 gives 4.5, so 5; a factor of 1.5 then gives 7.5, so 8. Rounding
// only at the end would give 6.75, so 7.
void ULootSpawnerComponent::SpawnLootResult(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy)
{
	float Count = static_cast<float>(Result.Count);
	const ECollectibleType ResultType = CollectibleTypeOf(Result);
	const APlayerCharacter* Player = ResolveLootPlayer(Definition);
	const UClass* SourceClass = Definition.SourceClass.Get();
	const bool bCurrency = Definition.LootGroup == ECollectibleDropGroup::Currency || ResultType == ECollectibleType::Currency;
	// The coin multiplier needs all of these together: a player, currency by group or by type, an
	// enemy as source, and that player among the request's damaged targets.
	if (Player != nullptr && bCurrency && SourceClass != nullptr && SourceClass->IsChildOf(AEnemyBase::StaticClass())
		&& Definition.DamagedTargets.Contains(Player))
	{
		Count = static_cast<float>(RoundLootCount(Player->GetEnemyKillCoinDropMultiplier() * Count));
	}
	const float Factor = Player != nullptr ? GetSubCountFactor(*Player, Definition, ResultType) : 1.f;
	QueueLootSpawns(Definition, Result, UserPolicy, RoundLootCount(Factor * Count));
}

// Adds up what each modifier gives beyond 1 instead of multiplying: factors of 1.5 and 2 make 1 +
// 0.5 + 1 = 2.5, not 3. A modifier that does not apply returns 1 and so adds nothing.
float ULootSpawnerComponent::GetSubCountFactor(const APlayerCharacter& Player, const FLootSpawnDefinition& Definition, ECollectibleType ResultType) const
{
	const AActor* Source = Cast<AActor>(Definition.Source.Get());
	const USceneComponent* SourceRoot = Source != nullptr ? Source->GetRootComponent() : nullptr;
	// Distance is measured to the source actor while it can be resolved; once it is gone, the
	// place in the request stands in.
	const FVector DropLocation = Source != nullptr ? (SourceRoot != nullptr ? SourceRoot->GetComponentLocation() : FVector::ZeroVector) : Definition.Transform.GetTranslation();
	const USceneComponent* PlayerRoot = Player.GetRootComponent();
	const FVector PlayerLocation = PlayerRoot != nullptr ? PlayerRoot->GetComponentLocation() : FVector::ZeroVector;
	float Factor = 1.f;
	for (const UMetaModifierComponent* Modifier : Player.GetMetaModifiers())
	{
		if (IsValid(Modifier))
		{
			Factor += LootSubCountFactor(*Modifier, Definition, ResultType, PlayerLocation, DropLocation) - 1.f;
		}
	}
	return Factor;
}

// The source class and radius are limits that an unset value lifts: a null class admits every
// source, and a radius of zero or less reaches everywhere. Type and group are alternatives, one
// match is enough, and UNKNOWN matches nothing, so a modifier with both unset never applies.
float ULootSpawnerComponent::LootSubCountFactor(const UMetaModifierComponent& Modifier, const FLootSpawnDefinition& Definition, ECollectibleType ResultType,
	const FVector& PlayerLocation, const FVector& DropLocation)
{
	const UClass* OnlyFrom = Modifier.LootSubCountMultiplierSourceClass.Get();
	const UClass* SourceClass = Definition.SourceClass.Get();
	const bool bSourceMatches = OnlyFrom == nullptr || (SourceClass != nullptr && SourceClass->IsChildOf(OnlyFrom));
	const bool bTypeMatches = Modifier.LootSubCountMultiplierType != ECollectibleType::UNKNOWN && Modifier.LootSubCountMultiplierType == ResultType;
	const bool bGroupMatches = Modifier.LootSubCountMultiplierGroup != ECollectibleDropGroup::UNKNOWN && Modifier.LootSubCountMultiplierGroup == Definition.LootGroup;
	const float Radius = Modifier.LootSubCountMultiplierRadius;
	const bool bInReach = Radius <= 0.f || FVector::Dist(PlayerLocation, DropLocation) <= Radius;
	return bSourceMatches && (bTypeMatches || bGroupMatches) && bInReach ? Modifier.LootSubCountMultiplier : 1.f;
}

void ULootSpawnerComponent::QueueLootSpawns(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy, int32 Count)
{
	if (Count < 1)
	{
		return;
	}
	// The queue stays bounded whoever asks: what does not fit is dropped.
	const int32 Room = MaxPendingSpawns - PendingSpawns.Num();
	for (int32 Copy = 0; Copy < FMath::Min(Count, Room); ++Copy)
	{
		// One entry per copy, each holding its own definition and result, since the request's
		// arguments do not outlive the call.
		PendingSpawns.Add({Definition, Result, UserPolicy});
	}
	SetComponentTickEnabled(PendingSpawns.Num() > 0);
}

// ---- Spawning

void ULootSpawnerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	int32 Spawned = 0;
	// Spreads the spawning over frames. An item that is not poolable ends the frame's work after
	// it is spawned, whatever is left of the allowance, so at most one of those is created in a
	// tick.
	while (Spawned < MaxSpawnsPerTick && PendingSpawns.Num() > 0)
	{
		// Copied first because the removal overwrites the slot. The last entry moves to the front,
		// so the queue does not keep its order: from A, B, C the spawn order is A, C, B.
		const FPendingLootSpawn Pending = PendingSpawns[0];
		PendingSpawns.RemoveAtSwap(0);
		SpawnPending(Pending);
		if (!Pending.Result.bPoolable)
		{
			break;
		}
		++Spawned;
	}
	SetComponentTickEnabled(PendingSpawns.Num() > 0);
}

void ULootSpawnerComponent::SpawnPending(const FPendingLootSpawn& Pending)
{
	const UClass* Class = Pending.Result.ActorClass.Get();
	const AActor* Default = Class != nullptr ? Cast<AActor>(Class->GetDefaultObject()) : nullptr;
	// A replicated pickup is spawned once on this peer and reaches the others through replication;
	// sending it to the clients as well would duplicate it.
	if (Default == nullptr || Default->GetIsReplicated())
	{
		SpawnLootActual(Pending.Definition, Pending.Result, Pending.UserPolicy);
		return;
	}
	// Each peer spawns its own player's copy of a pickup that does not replicate.
	if (Pending.UserPolicy == ECollectibleUserPolicy::Specific_Server)
	{
		SpawnLootActual(Pending.Definition, Pending.Result, ECollectibleUserPolicy::Specific_Server);
		return;
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		const APlayerController* Controller = It->Get();
		// Local controllers are skipped, as their copy is spawned below. The call goes through the
		// remote player's own spawner, because a client call runs on the connection that owns the
		// actor.
		const APawn* Pawn = IsValid(Controller) && !Controller->IsLocalController() ? Controller->GetPawn() : nullptr;
		if (ULootSpawnerComponent* Remote = Pawn != nullptr ? Pawn->FindComponentByClass<ULootSpawnerComponent>() : nullptr)
		{
			Remote->ClientSpawnLootActual(Pending.Definition, Pending.Result);
		}
	}
	// Everybody is split into one copy per peer, so the local one is marked for the server's
	// player and the sent ones for the client's. For Specific_Client nothing is spawned here.
	if (Pending.UserPolicy == ECollectibleUserPolicy::Everybody)
	{
		SpawnLootActual(Pending.Definition, Pending.Result, ECollectibleUserPolicy::Specific_Server);
	}
}

void ULootSpawnerComponent::ClientSpawnLootActual_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	SpawnLootActual(LootDefinition, LootResult, ECollectibleUserPolicy::Specific_Client);
}

AActor* ULootSpawnerComponent::SpawnLootActual(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy)
{
	FTransform Transform = Definition.Transform;
	const float Offset = CVarLootSpawnOffset.GetValueOnAnyThread();
	if (Definition.bRandomSpawnOffset && Offset > 0.f)
	{
		// Each axis lies between -Offset and Offset: at 50, a roll of 0.75 gives 0.75 x 100 - 50 =
		// 25. The vector is applied in the transform's own space, and each queued copy draws a new
		// one, which separates pickups from the same drop.
		const FVector Random(RandUnit() * 2.f * Offset - Offset, RandUnit() * 2.f * Offset - Offset, RandUnit() * 2.f * Offset - Offset);
		Transform.SetTranslation(Transform.TransformPosition(Random));
	}
	UClass* Class = Result.ActorClass.Get();
	UWorld* World = GetWorld();
	constexpr ESpawnActorCollisionHandlingMethod Collision = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	AActor* Actor = nullptr;
	if (Class != nullptr && Class->IsChildOf(AActor::StaticClass()) && World != nullptr)
	{
		// Both ways leave the actor unfinished, so that the fly-out flag and the user policy are
		// set before it goes into play. Each start has to be paired with its matching finish
		// below.
		Actor = Result.bPoolable ? UZRNGameBlueprintLibrary::BeginSpawnActorPooled(this, Class, Transform, Collision, nullptr, nullptr)
								 : World->SpawnActorDeferred<AActor>(Class, Transform, nullptr, nullptr, Collision);
	}
	if (Actor == nullptr)
	{
		return nullptr;
	}
	if (ACollectibleBase* Collectible = Cast<ACollectibleBase>(Actor))
	{
		Collectible->bShouldFlyOut = Definition.bFlyOut;
		Collectible->SetUserPolicy(UserPolicy);
	}
	if (Result.bPoolable)
	{
		UZRNGameBlueprintLibrary::FinishSpawnActorPooled(Actor, Transform);
	}
	else
	{
		Actor->FinishSpawning(Transform);
	}
	OnSpawnLoot.Broadcast(this, Definition.LootGroup, Actor);
	// The ring replicates from the authority, so a client that spawns a local copy writes no
	// record.
	if (GetOwner() != nullptr && GetOwner()->HasAuthority())
	{
		WriteNotification(Definition, Actor);
	}
	return Actor;
}

// ---- Notifications

void ULootSpawnerComponent::WriteNotification(const FLootSpawnDefinition& Definition, AActor* Spawned)
{
	// Incremented before use, so a counter starting at zero gives the first record the id 1 and
	// leaves 0 to mean an empty slot.
	++LastNotificationId;
	// The slot is reused once the ring has wrapped round, so every field has to be written, or
	// data of an older record would remain.
	FLootSpawnNotification& Record = Notifications[NextNotificationSlot];
	Record.Id = static_cast<uint32>(LastNotificationId);
	Record.Source = Cast<AActor>(Definition.Source.Get());
	Record.SourceClass = Definition.SourceClass;
	Record.bSourceReplicated = Definition.bSourceReplicated;
	Record.SourceGuid = Definition.SourceGuid;
	Record.LootGroup = Definition.LootGroup;
	Record.SpawnedActorClass = Spawned->GetClass();
	Record.SpawnedActor = Spawned;
	Record.Instigator = Cast<AActor>(Definition.Instigator.Get());
	NextNotificationSlot = (NextNotificationSlot + 1) % NotificationCount;
	// Sent this frame: at most MaxSpawnsPerTick records are written a frame, so no slot of the
	// ring is written again before its record went out.
	GetOwner()->ForceNetUpdate();
	// The server gets no OnRep call for its own changes, so its sources are told directly.
	DispatchNotifications();
}

void ULootSpawnerComponent::OnRep_Notifications()
{
	DispatchNotifications();
}

// Searches all slots, not just the record's own, so an id that turns up in another slot still
// counts as handled.
bool ULootSpawnerComponent::WasNotificationHandled(uint32 Id) const
{
	return HandledNotificationIds.Contains(static_cast<int32>(Id));
}

void ULootSpawnerComponent::DispatchNotifications()
{
	// A host's ring has NotificationCount slots; whatever else arrives is not looked at, and an id
	// met in any slot is handled once.
	const int32 Slots = FMath::Min3(Notifications.Num(), HandledNotificationIds.Num(), NotificationCount);
	for (int32 Slot = 0; Slot < Slots; ++Slot)
	{
		// A copy, so the record stays the same while the listeners run.
		const FLootSpawnNotification Record = Notifications[Slot];
		// The id limit comes before the handled lookup because ids are stored as int32. A record
		// whose pickup is not valid yet is skipped without being marked, so a later dispatch can
		// still deliver it once the reference resolves.
		if (Record.Id == 0 || Record.Id > static_cast<uint32>(MAX_int32) || WasNotificationHandled(Record.Id) || !IsValid(Record.SpawnedActor.Get()))
		{
			continue;
		}
		// Marked before the source is looked up and told: a listener that leads back into this
		// function cannot cause a second broadcast, and a record whose source is not found is not
		// tried again.
		HandledNotificationIds[Slot] = static_cast<int32>(Record.Id);
		ULootComponent* Source = nullptr;
		// A replicated source is reached through its actor reference. Otherwise the actors of the
		// source's class are searched for a loot component with the recorded guid.
		if (AActor* SourceActor = Record.Source.Get(); SourceActor != nullptr && Record.bSourceReplicated)
		{
			Source = SourceActor->FindComponentByClass<ULootComponent>();
		}
		else if (Record.SourceGuid.IsValid() && Record.SourceClass.Get() != nullptr && Record.SourceClass->IsChildOf(AActor::StaticClass()))
		{
			for (TActorIterator<AActor> It(GetWorld(), Record.SourceClass.Get()); It; ++It)
			{
				ULootComponent* Candidate = It->FindComponentByClass<ULootComponent>();
				if (Candidate != nullptr && Candidate->LootSourceGuid == Record.SourceGuid)
				{
					Source = Candidate;
					break;
				}
			}
		}
		if (Source != nullptr && !Source->IsBeingDestroyed())
		{
			Source->BroadcastSpawn(Record);
		}
	}
}
