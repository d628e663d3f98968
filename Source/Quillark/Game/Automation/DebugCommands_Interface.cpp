/*
 * Holds what the automation commands share: describing an actor as JSON, finding one by name,
 * registering a command and moving an actor. A command component registers itself with the manager
 * of the automation actor that owns it, and the manager later calls it for matching requests. A
 * move request is resolved in steps: the name to an actor, then the position, then the rotation,
 * and only then is anything moved.
 */
#include "Game/Automation/DebugCommands_Interface.h"

#include "Components/SceneComponent.h"
#include "Dom/JsonObject.h"
#include "Dom/JsonValue.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Automation/DebugCommandsManager.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "Game/Components/HUDDetailsComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/CollectibleBase.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Components/WeaponCollectible.h"
#include "GameFramework/Actor.h"

namespace
{
	TSharedPtr<FJsonObject> MakeXYZ(float X, float Y, float Z)
	{
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetNumberField(TEXT("x"), static_cast<double>(X));
		Object->SetNumberField(TEXT("y"), static_cast<double>(Y));
		Object->SetNumberField(TEXT("z"), static_cast<double>(Z));
		return Object;
	}

	TSharedPtr<FJsonObject> DescribeCollectible(const ACollectibleBase& Collectible)
	{
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		const UHUDDetailsComponent* Details = Collectible.FindComponentByClass<UHUDDetailsComponent>();
		const bool bHasDetails = IsValid(Details);
		// The details component takes precedence; the collectible's own texts are used only
		// without a valid one.
		Object->SetStringField(TEXT("title"), bHasDetails ? Details->GetDetails().Title.ToString() : Collectible.DisplayName.ToString());
		Object->SetStringField(TEXT("description"), bHasDetails ? Details->GetDetails().Description.ToString() : Collectible.DescriptionText.ToString());
		Object->SetBoolField(TEXT("isWeapon"), Collectible.IsA<AWeaponCollectible>());
		Object->SetBoolField(TEXT("isDiscovered"), Collectible.IsDiscovered());
		Object->SetBoolField(TEXT("autoCollect"), Collectible.bCollectOnCollision);
		Object->SetBoolField(TEXT("hasHealth"), IsValid(Collectible.FindComponentByClass<UHealthComponent>()));
		return Object;
	}

	TSharedPtr<FJsonObject> DescribeDoor(ADoor& Door)
	{
		TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
		Object->SetBoolField(TEXT("isOpen"), Door.IsDoorOpen());
		Object->SetBoolField(TEXT("isOpenableNow"), Door.IsDoorOpenable());
		Object->SetBoolField(TEXT("isLoadingLocked"), Door.IsLoadingLocked());
		Object->SetBoolField(TEXT("isLockdown"), Door.IsLockdown());
		Object->SetBoolField(TEXT("isTraversed"), Door.IsTraversed());
		return Object;
	}
}

// Never returns a null value: a null actor gives an empty object. The "collectible" and "door"
// fields are present only for actors of those classes, so a reader must expect them to be missing.
TSharedRef<FJsonValueObject> IDebugCommands_Interface::CreateActorJson(const AActor* Actor)
{
	TSharedPtr<FJsonObject> Object = MakeShared<FJsonObject>();
	if (Actor == nullptr)
	{
		return MakeShared<FJsonValueObject>(Object);
	}
	Object->SetStringField(TEXT("name"), Actor->GetName());
	Object->SetStringField(TEXT("description"), Actor->GetClass()->GetName());
	// An actor may have no root component; it is then reported at the origin without rotation.
	const USceneComponent* Root = Actor->GetRootComponent();
	const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FRotator Rotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	Object->SetObjectField(TEXT("position"), MakeXYZ(Location.X, Location.Y, Location.Z));
	// The axes follow the rotation they turn about: x is roll, y is pitch and z is yaw. A pitch of
	// 10 with a yaw of 90 gives x 0, y 10, z 90.
	Object->SetObjectField(TEXT("rotation"), MakeXYZ(Rotation.Roll, Rotation.Pitch, Rotation.Yaw));
	if (const ACollectibleBase* Collectible = Cast<ACollectibleBase>(Actor); IsValid(Collectible))
	{
		Object->SetObjectField(TEXT("collectible"), DescribeCollectible(*Collectible));
	}
	// The door's questions are not const in its class; asking changes nothing.
	if (ADoor* Door = const_cast<ADoor*>(Cast<ADoor>(Actor)); IsValid(Door))
	{
		Object->SetObjectField(TEXT("door"), DescribeDoor(*Door));
	}
	return MakeShared<FJsonValueObject>(Object);
}

// Matches any part of the object name in any case and returns the first hit in iteration order.
// "Door_1" therefore also fits "Door_10", and a caller that needs one particular actor must pass a
// name that no other contains.
AActor* IDebugCommands_Interface::GetActorByName(const AActor* Context, FString Name)
{
	UWorld* World = Context != nullptr ? Context->GetWorld() : nullptr;
	if (World == nullptr || Name.IsEmpty())
	{
		return nullptr;
	}
	// Declared outside the loop so that its buffer is reused for each actor.
	FString ActorName;
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		AActor* Actor = *It;
		if (!IsValid(Actor))
		{
			continue;
		}
		Actor->GetFName().ToString(ActorName);
		if (ActorName.Contains(Name, ESearchCase::IgnoreCase))
		{
			return Actor;
		}
	}
	return nullptr;
}

// Both outputs are set before any check, so the caller gets its owner even when nothing is
// registered. OutParent is null when the owner is not an automation actor.
void IDebugCommands_Interface::RegisterCommand(UActorComponent& Component, const TCHAR* Name, UObject*& OutOwner, AVQEAutomationActor*& OutParent)
{
	AActor* OwnerActor = Component.GetOwner();
	OutOwner = OwnerActor;
	OutParent = Cast<AVQEAutomationActor>(OwnerActor);
	// The class default object is only a template and must not end up in the registry as a
	// handler.
	if (Component.HasAnyFlags(RF_ClassDefaultObject) || OutParent == nullptr)
	{
		return;
	}
	DebugCommandsManager* Commands = OutParent->GetDebugCommandManager();
	if (Commands != nullptr && !Commands->CommandExisits(Name))
	{
		// The manager keeps this plain pointer, so the component has to stay alive as long as its
		// entry.
		Commands->AddCommandClass(Name, this);
	}
}

// Returns false, with nothing moved, when no actor matches or the position cannot be read. With
// bRelative the position is an offset, but the rotation is still taken as absolute.
bool IDebugCommands_Interface::MoveActorFromRequest(const AActor* Context, AVQEAutomationActor* Parent, const TSharedPtr<FJsonObject>& Request, bool bRelative)
{
	FString Name;
	// The result needs no check: a name left empty finds no actor, and the test below ends the
	// request.
	QPAJsonHelper::GetString(Request, TEXT("ActorName"), Name);
	AActor* Actor = GetActorByName(Context, Name);
	FVector Position = FVector::ZeroVector;
	// A position that is missing, unreadable or not finite moves nothing.
	if (Actor == nullptr || !QPAJsonHelper::GetVector(Request, TEXT("Position"), Position))
	{
		return false;
	}
	const USceneComponent* Root = Actor->GetRootComponent();
	if (bRelative)
	{
		// The offset is added in world axes: a root at (100, 0, 50) and a request of (0, 0, 25)
		// give (100, 0, 75).
		Position += Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	}
	FRotator Rotation = FRotator::ZeroRotator;
	if (!QPAJsonHelper::GetRotation(Request, TEXT("Rotation"), Rotation))
	{
		// Without a readable rotation the actor keeps its present one.
		Rotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	}
	if (Parent != nullptr)
	{
		Parent->SetPositionC(Actor, Position, Rotation);
	}
	else
	{
		// No sweep, so obstacles on the way do not stop the actor, and the teleport flag keeps the
		// jump from being turned into physics velocity.
		Actor->SetActorLocationAndRotation(Position, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	return true;
}
