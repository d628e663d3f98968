#include "Game/Automation/SetPositionBP.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Components/SceneComponent.h"
#include "Game/Automation/VQEAutomationActor.h"
#include "GameFramework/Actor.h"

const TCHAR* const USetPositionBP::CommandName = TEXT("SetActorPosition");

void USetPositionBP::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

bool USetPositionBP::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	FString Name;
	QPAJsonHelper::GetString(Request, TEXT("ActorName"), Name);
	AActor* Actor = GetActorByName(GetOwner(), Name);
	FVector Position = FVector::ZeroVector;
	// A position that is missing, unreadable or not finite moves nothing.
	if (Actor == nullptr || !QPAJsonHelper::GetVector(Request, TEXT("Position"), Position))
	{
		return false;
	}
	FRotator Rotation = FRotator::ZeroRotator;
	if (!QPAJsonHelper::GetRotation(Request, TEXT("Rotation"), Rotation))
	{
		const USceneComponent* Current = Actor->GetRootComponent();
		Rotation = Current != nullptr ? Current->GetComponentRotation() : FRotator::ZeroRotator;
	}
	if (parent != nullptr)
	{
		parent->SetPositionC(Actor, Position, Rotation);
	}
	else
	{
		Actor->SetActorLocationAndRotation(Position, Rotation, false, nullptr, ETeleportType::TeleportPhysics);
	}
	return true;
}
