#include "CorvainGameplayStatics.h"

#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"

namespace
{
	UGameTransitionScreenComponent* FindScreen(const UObject* WorldContextObject)
	{
		UGameTransitionScreenComponent* Screen = UGameTransitionScreenComponent::Get(WorldContextObject);
		return IsValid(Screen) ? Screen : nullptr;
	}
}

UGameTransitionScreenComponent* UCorvainGameplayStatics::GetGameTransitionScreen(UObject* WorldContextObject)
{
	return UGameTransitionScreenComponent::Get(WorldContextObject);
}

bool UCorvainGameplayStatics::IsGameTransitionScreenActive(UObject* WorldContextObject)
{
	const UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject);
	return Screen != nullptr && Screen->IsActive();
}

void UCorvainGameplayStatics::StartGameTransitionScreen(UObject* WorldContextObject, EGameTransitionMode InMode, UBiomeConfig* InBiomeConfig)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->StartTransition(InMode, InBiomeConfig);
	}
}

void UCorvainGameplayStatics::SetGameTransitionScreenReady(UObject* WorldContextObject, bool bReady)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->SetReady(bReady);
	}
}

void UCorvainGameplayStatics::LockGameTransitionScreen(UObject* WorldContextObject)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->LockTransition();
	}
}

void UCorvainGameplayStatics::UnlockGameTransitionScreen(UObject* WorldContextObject)
{
	if (UGameTransitionScreenComponent* Screen = FindScreen(WorldContextObject))
	{
		Screen->UnlockTransition();
	}
}
