#include "Game/Cinematics/CinematicManagerComponent.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Cinematics/CinematicActor.h"
#include "Game/Cinematics/CinematicObjectInterface.h"
#include "GameFramework/PlayerController.h"
#include "TimerManager.h"

void UCinematicManagerComponent::PrepareCinematic(ACinematicActor* Cinematic)
{
	CinematicActor = Cinematic;
	CinematicActorName = Cinematic != nullptr ? Cinematic->GetName() : FString();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (TActorIterator<AActor> It(World); It; ++It)
	{
		if (It->GetClass()->ImplementsInterface(UCinematicObjectInterface::StaticClass()))
		{
			CinematicObjects.Add(*It);
		}
		for (UActorComponent* Component : It->GetComponents())
		{
			if (Component != nullptr && Component->GetClass()->ImplementsInterface(UCinematicObjectInterface::StaticClass()))
			{
				CinematicObjects.Add(Component);
			}
		}
	}
}

void UCinematicManagerComponent::HandleCinematicFinished()
{
	ACinematicActor* Cinematic = Cast<ACinematicActor>(CinematicActor);
	CinematicActor = nullptr;
	bStartFadeInLocked = false;
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(FadeInTimerHandle);
	}
	CinematicActorName.Reset();
	CinematicObjects.Reset();
	if (IsValid(Cinematic))
	{
		Cinematic->CompleteCinematic();
	}
	OnCinematicStop.Broadcast(this);
}

void UCinematicManagerComponent::FadeIn()
{
	const ACinematicActor* Cinematic = Cast<ACinematicActor>(CinematicActor);
	UWorld* World = GetWorld();
	if (bStartFadeInLocked || !IsValid(Cinematic) || Cinematic->FadeStartInDuration < 0.f || World == nullptr)
	{
		return;
	}
	const float Duration = Cinematic->FadeStartInDuration;
	if (Cinematic->FadeStartInSleep <= 0.f)
	{
		StartFadeIn(Duration);
		return;
	}
	World->GetTimerManager().SetTimer(FadeInTimerHandle, FTimerDelegate::CreateWeakLambda(this, [this, Duration] { StartFadeIn(Duration); }),
		Cinematic->FadeStartInSleep, false);
}

void UCinematicManagerComponent::StartFadeIn(float Duration)
{
	const APlayerController* Controller = Cast<APlayerController>(GetOwner());
	APlayerCameraManager* Camera = Controller != nullptr ? Controller->PlayerCameraManager : nullptr;
	if (IsValid(Camera) && !Camera->IsActorBeingDestroyed())
	{
		Camera->StartCameraFade(1.f, 0.f, Duration, FLinearColor::Black, false, false);
	}
}
