// The despawnable component's capture into an entry, its despawn, and the way back: a respawn
// of a new actor from an entry, or an entry applied to the actor that exists.
#include "Game/Components/DespawnableActorComponent.h"

#include "Components/SceneComponent.h"
#include "CorvainGameplayStatics.h"
#include "Engine/World.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "GameFramework/Actor.h"
#include "UI/Map/MinimapIcon.h"
#include "UI/Map/MinimapObject.h"
#include "UObject/ObjectMacros.h"

DEFINE_LOG_CATEGORY_STATIC(LogDespawnableRespawn, Log, All);

namespace DespawnableRespawnImpl
{
	constexpr float TransformTolerance = 0.0001f;

	// Clears the hand-over slot however the spawn returns: a later actor of the same class must
	// never take this entry's transform and state.
	struct FScopedHackyInfo
	{
		explicit FScopedHackyInfo(const FDespawnedActorInfo& Info) { UDespawnableActorComponent::HackyInfo = Info; }
		~FScopedHackyInfo() { UDespawnableActorComponent::HackyInfo = FDespawnedActorInfo(); }
	};

	// Whether the class's actors carry a despawnable component: the default object holds its
	// components as default subobjects.
	bool FindDespawnableComponent(const AActor& Default)
	{
		if (Default.FindComponentByClass<UDespawnableActorComponent>() != nullptr)
		{
			return true;
		}
		TArray<UObject*> Subobjects;
		Default.GetDefaultSubobjects(Subobjects);
		return Subobjects.ContainsByPredicate([](const UObject* Subobject) { return Subobject != nullptr && Subobject->IsA<UDespawnableActorComponent>(); });
	}

	// A default object's components are fixed once it is built, and the search walks every
	// object there is: a resume respawns thousands of entries of a few classes, so each class
	// is searched once. Keyed weakly: a class that goes takes its answer with it.
	bool HasDespawnableComponent(const AActor& Default)
	{
		static TMap<TWeakObjectPtr<const UClass>, bool> Known;
		const TWeakObjectPtr<const UClass> Class(Default.GetClass());
		if (const bool* Answer = Known.Find(Class))
		{
			return *Answer;
		}
		const bool bHas = FindDespawnableComponent(Default);
		Known.Add(Class, bHas);
		return bHas;
	}

	// The class default's root scale: what an entry that stored no scale finishes its spawn with.
	FVector DefaultScale(const AActor* Default)
	{
		const USceneComponent* Root = Default != nullptr ? Default->GetRootComponent() : nullptr;
		return Root != nullptr ? Root->GetRelativeScale3D() : FVector::OneVector;
	}
}

FDespawnedActorInfo UDespawnableActorComponent::GenerateRespawnInfo()
{
	FDespawnedActorInfo Info;
	AActor* Owner = GetOwner();
	if (bSerializationCallsDisabled || !IsLiveActor(Owner) || !bDespawnableInitialized)
	{
		return Info;
	}
	Info.ActorClass = Owner->GetClass();
	Info.ActorTransform = Owner->GetRootComponent() != nullptr ? Owner->GetActorTransform() : FTransform::Identity;
	Info.RoomIndex = ARoomOverseer::GetActorRoomIndex(Owner, -1);
	Info.RadudSpawnRoomIndex = RadudSpawnRoomIndex;
	Info.bConsiderForSuspendAndResume = bConsiderForSuspendAndResume;
	Info.bConsiderForPersistence = bConsiderForPersistence;
	Info.bCanBeDespawned = bCanBeDespawned;
	Info.bActorWasInNeverLODLevel = UCorvainGameplayStatics::IsActorInNeverLODLevel(Owner);
	Info.bLoadedFromAPackage = Owner->HasAnyFlags(RF_WasLoaded);
	Info.Owner = Owner;
	Info.UniqueActorGUID = UniqueActorGUID;
	// The icon's state goes with the entry: a restore shows the icon again under its GUID.
	if (const UMinimapObject* Minimap = Owner->FindComponentByClass<UMinimapObject>(); IsValid(Minimap))
	{
		Info.bMinimapIconWasVisible = IsValid(Minimap->IconActor) && Minimap->IconActor->IsIconVisible();
		Info.IconGUID = Minimap->IconGuid;
	}
	if (const AEnemyBase* Enemy = Cast<AEnemyBase>(Owner))
	{
		Info.EnemyID = Enemy->GetEnemyID();
	}
	if (!bPersistentScale)
	{
		Info.ActorTransform.SetScale3D(FVector::ZeroVector);
	}
	bIsRespawning = false;
	SaveState(Info);
	return Info;
}

FDespawnedActorInfo UDespawnableActorComponent::Despawn()
{
	FDespawnedActorInfo Info = GenerateRespawnInfo();
	AActor* Owner = GetOwner();
	if (!IsLiveActor(Owner) || !bDespawnableInitialized || !bCanBeDespawned || UCorvainGameplayStatics::IsActorInNeverLODLevel(Owner))
	{
		return Info;
	}
	OnDespawn.Broadcast(Owner);
	if (!Owner->Destroy(false, true))
	{
		Info.RoomIndex = -1;
	}
	return Info;
}

AActor* UDespawnableActorComponent::Respawn(const UObject* Context, const FDespawnedActorInfo& Info)
{
	using DespawnableRespawnImpl::FScopedHackyInfo;
	UWorld* World = Context != nullptr ? Context->GetWorld() : nullptr;
	if (!IsValid(World) || World->bIsTearingDown)
	{
		return nullptr;
	}
	UClass* Class = Info.ActorClass.Get();
	const AActor* Default = Class != nullptr ? Cast<AActor>(Class->GetDefaultObject()) : nullptr;
	// Only a persistable class comes back: an entry from a resume file may name any class.
	if (Default == nullptr || !DespawnableRespawnImpl::HasDespawnableComponent(*Default))
	{
		UE_LOG(LogDespawnableRespawn, Warning, TEXT("Respawn refused: %s is no actor class with a despawnable component"), *GetNameSafe(Class));
		return nullptr;
	}
	if (World->GetNetMode() == NM_Client && Default->GetIsReplicated())
	{
		return nullptr;
	}
	AActor* PreviousOwner = Info.Owner.Get();
	if (PreviousOwner != nullptr && PreviousOwner->GetWorld() != World)
	{
		return nullptr;
	}
	FScopedHackyInfo HandOver(Info);
	const FTransform SpawnTransform(Info.ActorTransform.GetRotation(), Info.ActorTransform.GetLocation());
	AActor* Actor = World->SpawnActorDeferred<AActor>(Class, SpawnTransform, PreviousOwner, nullptr, ESpawnActorCollisionHandlingMethod::AlwaysSpawn);
	if (!IsLiveActor(Actor))
	{
		return nullptr;
	}
	Actor->SetActorScale3D(FVector::OneVector);
	if (UDespawnableActorComponent* Component = Actor->FindComponentByClass<UDespawnableActorComponent>())
	{
		Component->bIsRespawning = true;
	}
	if (AEnemyBase* Enemy = Cast<AEnemyBase>(Actor))
	{
		Enemy->SetEnemyID(static_cast<int32>(Info.EnemyID));
	}
	FTransform Finish = Info.ActorTransform;
	if (Finish.GetScale3D().IsZero())
	{
		Finish.SetScale3D(DespawnableRespawnImpl::DefaultScale(Default));
	}
	Actor->FinishSpawning(Finish);
	if (IsLiveActor(Actor) && Default->GetRootComponent() == nullptr && !Actor->GetActorTransform().Equals(Finish, DespawnableRespawnImpl::TransformTolerance))
	{
		Actor->SetActorTransform(Finish);
	}
	return IsLiveActor(Actor) ? Actor : nullptr;
}

void UDespawnableActorComponent::RestoreActorFromInfo(FDespawnedActorInfo& Info)
{
	AActor* Owner = GetOwner();
	if (Owner == nullptr)
	{
		return;
	}
	CurrentInfo = &Info;
	RadudSpawnRoomIndex = Info.RadudSpawnRoomIndex;
	if (URoomTrackerComponent* Tracker = Owner->FindComponentByClass<URoomTrackerComponent>())
	{
		Tracker->FallbackRoomIndex = Info.RadudSpawnRoomIndex;
	}
	AActor* PreviousOwner = Info.Owner.Get();
	if (IsValid(PreviousOwner) && PreviousOwner != Owner)
	{
		Owner->SetOwner(PreviousOwner);
	}
	const USceneComponent* Root = Owner->GetRootComponent();
	if (Root != nullptr && Root->Mobility != EComponentMobility::Static)
	{
		Owner->SetActorLocationAndRotation(Info.ActorTransform.GetLocation(), Info.ActorTransform.Rotator());
	}
	if (!Info.ActorTransform.GetScale3D().IsZero())
	{
		Owner->SetActorScale3D(Info.ActorTransform.GetScale3D());
	}
	bConsiderForPersistence = Info.bConsiderForPersistence;
	bConsiderForSuspendAndResume = Info.bConsiderForSuspendAndResume;
	bCanBeDespawned = Info.bCanBeDespawned;
	bIsMinimapProxyActor = Info.bIsMinimapProxy;
	RestoreActorState(Info.StateVersion, Info);
	CurrentInfo = nullptr;
}

void UDespawnableActorComponent::RestoreActorState(int32 Version, FDespawnedActorInfo& Info)
{
	if (bSerializationCallsDisabled)
	{
		return;
	}
	bIsRespawning = true;
	bHasBeenDeserialized = true;
	RestoreState(Info);
	bIsRespawning = false;
	AActor* Owner = GetOwner();
	// The engine layer keeps no dormancy: a restored actor is sent at once.
	if (IsLiveActor(Owner) && Owner->GetIsReplicated())
	{
		Owner->ForceNetUpdate();
	}
}
