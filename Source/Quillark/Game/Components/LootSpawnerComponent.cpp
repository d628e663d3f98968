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
	TAutoConsoleVariable<float> CVarLootSpawnOffset(TEXT("Corvain.Loot.SpawnOffset"), 50.f, TEXT("Random offset for loot spawning to prevent physics issues."), ECVF_Cheat);
	const FName FirstPlayFlag(TEXT("FirstPlay"));

	float RandUnit()
	{
		return static_cast<float>(FMath::Rand()) / 32767.f;
	}

	bool IsAlivePlayer(const APlayerCharacter* Player)
	{
		return IsValid(Player) && !Player->IsActorBeingDestroyed();
	}

	ECollectibleType CollectibleTypeOf(const FLootResult& Result)
	{
		const UClass* Class = Result.ActorClass.Get();
		const ACollectibleBase* Default = Class != nullptr && Class->IsChildOf(ACollectibleBase::StaticClass()) ? Cast<ACollectibleBase>(Class->GetDefaultObject()) : nullptr;
		return Default != nullptr ? Default->CollectibleType : ECollectibleType::UNKNOWN;
	}
}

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
	PrimaryComponentTick.bStartWithTickEnabled = false;
	Notifications.SetNum(NotificationCount);
	HandledNotificationIds.SetNumZeroed(NotificationCount);
	AltLootGroupCounters.SetNumZeroed(static_cast<int32>(ECollectibleDropGroup::COUNT));
}

void ULootSpawnerComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ULootSpawnerComponent, Notifications);
}

// ---- Requests

const TCHAR* ULootSpawnerComponent::FindClientRefusal(const FLootSpawnDefinition& LootDefinition, const FLootResult* LootResult, const TCHAR* Call) const
{
	constexpr uint8 GroupCount = static_cast<uint8>(ECollectibleDropGroup::COUNT);
	if (static_cast<uint8>(LootDefinition.LootGroup) >= GroupCount || static_cast<uint8>(LootDefinition.AltLootGroup) >= GroupCount)
	{
		return TEXT("a drop group that does not exist");
	}
	if (static_cast<uint8>(LootDefinition.SpawnPolicy) > static_cast<uint8>(ECollectibleSpawnPolicy::Specific_Client))
	{
		return TEXT("a spawn policy that does not exist");
	}
	if (PendingSpawns.Num() >= MaxPendingSpawns)
	{
		return TEXT("the queue is full");
	}
	if (UNetDriver::FindRemoteCallSender(this, FName(Call)) == nullptr)
	{
		return nullptr;
	}
	const ULootManager* LootManager = ULootManager::Get(this);
	const int32 MaxCount = LootManager != nullptr ? LootManager->GetLargestMaxCount() : 1;
	const float Probability = LootDefinition.LootProbability;
	const AActor* Pawn = GetOwner();
	if (!FMath::IsFinite(Probability) || Probability < 0.f || Probability > 1.f)
	{
		return TEXT("a probability outside 0 to 1");
	}
	if (LootDefinition.LootCount < 1 || LootDefinition.LootCount > MaxCount || (LootResult != nullptr && (LootResult->Count < 1 || LootResult->Count > MaxCount)))
	{
		return TEXT("a count no loot source gives");
	}
	if (LootDefinition.Transform.ContainsNaN() || Pawn == nullptr
		|| FVector::Dist(LootDefinition.Transform.GetTranslation(), Pawn->GetActorLocation()) > MaxClientSpawnDistance)
	{
		return TEXT("a place away from the client's player");
	}
	if (LootResult != nullptr && (LootResult->ActorClass.Get() == nullptr || !LootResult->ActorClass->IsChildOf(ACollectibleBase::StaticClass())))
	{
		return TEXT("a class that is no pickup");
	}
	return nullptr;
}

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

APlayerCharacter* ULootSpawnerComponent::GetLootPlayer(const FLootSpawnDefinition& Definition) const
{
	APlayerCharacter* Player = Cast<APlayerCharacter>(Definition.Instigator.Get());
	if (Player == nullptr)
	{
		Player = Cast<APlayerCharacter>(GetOwner());
	}
	return IsAlivePlayer(Player) ? Player : nullptr;
}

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
	if (APlayerCharacter* Player = GetLootPlayer(LootDefinition))
	{
		Bonus = Player->GetItemDropRateModifier();
		bool bOverridden = false;
		for (UMetaModifierComponent* Modifier : Player->GetMetaModifiers())
		{
			if (IsValid(Modifier) && Modifier->LootOverride.Accepts(Group, *Modifier))
			{
				Count = Modifier->LootOverride.SpawnCount >= 1 ? Modifier->LootOverride.SpawnCount : Count;
				Probability = Modifier->LootOverride.Probability > 0.f ? Modifier->LootOverride.Probability : Probability;
				Group = Modifier->LootOverride.GroupOut;
				Modifier->ConsumeActivation();
				bOverridden = true;
				break;
			}
		}
		if (!bOverridden && LootDefinition.AltLootGroup != ECollectibleDropGroup::UNKNOWN && UCorvainGameplayStatics::GetPersistentGameplayFlag(this, FirstPlayFlag))
		{
			ApplyAltLootGroup(*Player, LootDefinition, Group, Count, Probability);
		}
	}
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
				QueueResult(LootDefinition, Result, User);
			}
		}
	});
}

void ULootSpawnerComponent::ApplyAltLootGroup(APlayerCharacter& Player, const FLootSpawnDefinition& Definition, ECollectibleDropGroup& Group, int32& Count, float& Probability)
{
	int32& Counter = AltLootGroupCounters[static_cast<int32>(Definition.AltLootGroup)];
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
	Probability = 1.f;
	for (UMetaModifierComponent* Modifier : Player.GetMetaModifiers())
	{
		if (IsValid(Modifier) && Modifier->AltLootOverride.Accepts(Group, *Modifier))
		{
			Count = FMath::Max(Modifier->AltLootOverride.SpawnCount, 1);
			Probability = Modifier->AltLootOverride.Probability > 0.f ? Modifier->AltLootOverride.Probability : 1.f;
			Group = Modifier->AltLootOverride.GroupOut;
			Modifier->ConsumeActivation();
			break;
		}
	}
	Counter = 0;
}

void ULootSpawnerComponent::Server_SpawnManualLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	if (!AcceptsRequest(LootDefinition, &LootResult, TEXT("Server_SpawnManualLoot")))
	{
		return;
	}
	ExpandCollectibleSpawnPolicy(this, LootDefinition.SpawnPolicy, nullptr,
		[&](ECollectibleSpawnPolicy, ECollectibleUserPolicy User) { QueueSpawns(LootDefinition, LootResult, User, LootDefinition.LootCount); });
}

void ULootSpawnerComponent::Server_SpawnSpecificLoot_Implementation(const FLootSpawnDefinition& LootDefinition, const FLootResult& LootResult)
{
	if (!AcceptsRequest(LootDefinition, &LootResult, TEXT("Server_SpawnSpecificLoot")))
	{
		return;
	}
	ExpandCollectibleSpawnPolicy(this, LootDefinition.SpawnPolicy, nullptr,
		[&](ECollectibleSpawnPolicy, ECollectibleUserPolicy User) { QueueResult(LootDefinition, LootResult, User); });
}

void ULootSpawnerComponent::QueueResult(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy)
{
	float Count = static_cast<float>(Result.Count);
	const ECollectibleType ResultType = CollectibleTypeOf(Result);
	const APlayerCharacter* Player = GetLootPlayer(Definition);
	const UClass* SourceClass = Definition.SourceClass.Get();
	const bool bCurrency = Definition.LootGroup == ECollectibleDropGroup::Currency || ResultType == ECollectibleType::Currency;
	if (Player != nullptr && bCurrency && SourceClass != nullptr && SourceClass->IsChildOf(AEnemyBase::StaticClass())
		&& Definition.DamagedTargets.Contains(Player))
	{
		Count = static_cast<float>(RoundLootCount(Player->GetEnemyKillCoinDropMultiplier() * Count));
	}
	QueueSpawns(Definition, Result, UserPolicy, RoundLootCount(GetSubCountFactor(Definition, Result, ResultType) * Count));
}

float ULootSpawnerComponent::GetSubCountFactor(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleType ResultType) const
{
	const APlayerCharacter* Player = GetLootPlayer(Definition);
	if (Player == nullptr)
	{
		return 1.f;
	}
	const UClass* SourceClass = Definition.SourceClass.Get();
	const AActor* Source = Cast<AActor>(Definition.Source.Get());
	const USceneComponent* SourceRoot = Source != nullptr ? Source->GetRootComponent() : nullptr;
	const FVector SourceLocation = Source != nullptr ? (SourceRoot != nullptr ? SourceRoot->GetComponentLocation() : FVector::ZeroVector) : Definition.Transform.GetTranslation();
	const USceneComponent* PlayerRoot = Player->GetRootComponent();
	const FVector PlayerLocation = PlayerRoot != nullptr ? PlayerRoot->GetComponentLocation() : FVector::ZeroVector;
	float Factor = 1.f;
	for (const UMetaModifierComponent* Modifier : Player->GetMetaModifiers())
	{
		if (!IsValid(Modifier))
		{
			continue;
		}
		const UClass* OnlyFrom = Modifier->LootSubCountMultiplierSourceClass.Get();
		const bool bSourceMatches = OnlyFrom == nullptr || (SourceClass != nullptr && SourceClass->IsChildOf(OnlyFrom));
		const bool bTypeMatches = Modifier->LootSubCountMultiplierType != ECollectibleType::UNKNOWN && Modifier->LootSubCountMultiplierType == ResultType;
		const bool bGroupMatches = Modifier->LootSubCountMultiplierGroup != ECollectibleDropGroup::UNKNOWN && Modifier->LootSubCountMultiplierGroup == Definition.LootGroup;
		const float Radius = Modifier->LootSubCountMultiplierRadius;
		const bool bInReach = Radius <= 0.f || FVector::Dist(PlayerLocation, SourceLocation) <= Radius;
		const float Multiplier = bSourceMatches && (bTypeMatches || bGroupMatches) && bInReach ? Modifier->LootSubCountMultiplier : 1.f;
		Factor += Multiplier - 1.f;
	}
	return Factor;
}

void ULootSpawnerComponent::QueueSpawns(const FLootSpawnDefinition& Definition, const FLootResult& Result, ECollectibleUserPolicy UserPolicy, int32 Count)
{
	if (Count < 1)
	{
		return;
	}
	// The queue stays bounded whoever asks: what does not fit is dropped.
	const int32 Room = MaxPendingSpawns - PendingSpawns.Num();
	for (int32 Copy = 0; Copy < FMath::Min(Count, Room); ++Copy)
	{
		PendingSpawns.Add({Definition, Result, UserPolicy});
	}
	SetComponentTickEnabled(PendingSpawns.Num() > 0);
}

// ---- Spawning

void ULootSpawnerComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	int32 Spawned = 0;
	while (Spawned < MaxSpawnsPerTick && PendingSpawns.Num() > 0)
	{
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
		const APawn* Pawn = IsValid(Controller) && !Controller->IsLocalController() ? Controller->GetPawn() : nullptr;
		if (ULootSpawnerComponent* Remote = Pawn != nullptr ? Pawn->FindComponentByClass<ULootSpawnerComponent>() : nullptr)
		{
			Remote->ClientSpawnLootActual(Pending.Definition, Pending.Result);
		}
	}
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
		const FVector Random(RandUnit() * 2.f * Offset - Offset, RandUnit() * 2.f * Offset - Offset, RandUnit() * 2.f * Offset - Offset);
		Transform.SetTranslation(Transform.TransformPosition(Random));
	}
	UClass* Class = Result.ActorClass.Get();
	UWorld* World = GetWorld();
	constexpr ESpawnActorCollisionHandlingMethod Collision = ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn;
	AActor* Actor = nullptr;
	if (Class != nullptr && Class->IsChildOf(AActor::StaticClass()) && World != nullptr)
	{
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
	if (GetOwner() != nullptr && GetOwner()->HasAuthority())
	{
		WriteNotification(Definition, Actor);
	}
	return Actor;
}

// ---- Notifications

void ULootSpawnerComponent::WriteNotification(const FLootSpawnDefinition& Definition, AActor* Spawned)
{
	++LastNotificationId;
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
	DispatchNotifications();
}

void ULootSpawnerComponent::OnRep_Notifications()
{
	DispatchNotifications();
}

void ULootSpawnerComponent::DispatchNotifications()
{
	const int32 Slots = FMath::Min(Notifications.Num(), HandledNotificationIds.Num());
	for (int32 Slot = 0; Slot < Slots; ++Slot)
	{
		const FLootSpawnNotification Record = Notifications[Slot];
		if (Record.Id == 0 || static_cast<int32>(Record.Id) == HandledNotificationIds[Slot] || !IsValid(Record.SpawnedActor.Get()))
		{
			continue;
		}
		HandledNotificationIds[Slot] = static_cast<int32>(Record.Id);
		ULootComponent* Source = nullptr;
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
