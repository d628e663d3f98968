#include "TimeDilationManagerComponent.h"

#include "Engine/World.h"
#include "GameFramework/GameStateBase.h"

const FName FTransientTimeDilation::WorldTrackName(TEXT("World"));

UTimeDilationManagerComponent* UTimeDilationManagerComponent::TryGetInstance(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	const AGameStateBase* GameState = World != nullptr ? World->GetGameState() : nullptr;
	UTimeDilationManagerComponent* Manager = GameState != nullptr ? GameState->FindComponentByClass<UTimeDilationManagerComponent>() : nullptr;
	return IsValid(Manager) ? Manager : nullptr;
}

float UTimeDilationManagerComponent::GetTrackTimeDilation(FName Track) const
{
	const float* Dilation = TrackDilations.Find(Track);
	return Dilation != nullptr ? *Dilation : 1.f;
}

void UTimeDilationManagerComponent::SetTrackTimeDilation(FName Track, float Dilation)
{
	TrackDilations.Add(Track, Dilation);
}
