/*
 * Registers a command at begin play that looks up two actors by name and teleports the first onto
 * the second, failing without moving anything when either is not found.
 */
#include "Game/Automation/SetToActorPosition.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

const TCHAR* const USetToActorPosition::CommandName = TEXT("SetToActorPosition");

void USetToActorPosition::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool USetToActorPosition::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	FString Name;
	FString TargetName;
	QPAJsonHelper::GetString(Request, TEXT("ActorName"), Name);
	QPAJsonHelper::GetString(Request, TEXT("TargetActor"), TargetName);
	AActor* Actor = GetActorByName(GetOwner(), Name);
	const AActor* Target = GetActorByName(GetOwner(), TargetName);
	if (Actor == nullptr || Target == nullptr)
	{
		return false;
	}
	// An actor may lack a root component; the move then goes to the world origin with no rotation.
	const USceneComponent* Root = Target->GetRootComponent();
	const FVector Location = Root != nullptr ? Root->GetComponentLocation() : FVector::ZeroVector;
	const FRotator Rotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	// Not swept, so nothing in between blocks the move, and physics bodies gain no velocity from
	// the jump.
	Actor->SetActorLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
	return true;
}
