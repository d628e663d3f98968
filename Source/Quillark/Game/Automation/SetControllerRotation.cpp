#include "Game/Automation/SetControllerRotation.h"

#include "Dom/JsonObject.h"
#include "Game/Automation/QPAJsonHelper.h"
#include "Components/SceneComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"

const TCHAR* const USetControllerRotation::CommandName = TEXT("SetControllerRotation");

void USetControllerRotation::BeginPlay()
{
	Super::BeginPlay();
	RegisterCommand(*this, CommandName, owner, parent);
}

APlayerController* USetControllerRotation::GetLocalPlayerController(int32 Index) const
{
	const UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	int32 Found = 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		if (Controller != nullptr && Cast<ULocalPlayer>(Controller->Player) != nullptr && Found++ == Index)
		{
			return Controller;
		}
	}
	return nullptr;
}

bool USetControllerRotation::Action(const QPAConnectionManager* Manager, TSharedPtr<FJsonObject> Request, TSharedPtr<FJsonObject> Reply)
{
	QPAJsonHelper::SetCommand(Reply, CommandName);
	bool bSuccess = true;
	FRotator Rotation = FRotator::ZeroRotator;
	QPAJsonHelper::GetRotation(Request, TEXT("Rotation"), Rotation);
	FString CopyFrom;
	if (QPAJsonHelper::GetString(Request, TEXT("CopyFromActorName"), CopyFrom))
	{
		if (const AActor* Source = GetActorByName(GetOwner(), CopyFrom))
		{
			if (const USceneComponent* Root = Source->GetRootComponent())
			{
				const FRotator Added = Root->GetComponentRotation();
				Rotation = FRotator(Rotation.Pitch + Added.Pitch, Rotation.Yaw + Added.Yaw, Rotation.Roll + Added.Roll);
			}
		}
		else
		{
			bSuccess = false;
		}
	}
	APlayerController* Controller = GetLocalPlayerController(0);
	if (Controller == nullptr)
	{
		return false;
	}
	Controller->SetControlRotation(Rotation);
	return bSuccess;
}
