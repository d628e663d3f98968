/*
 * Binds to a component's three notifications and writes down what arrives, so tests can check
 * which were raised and in what order.
 */
#pragma once

#include "CoreMinimal.h"
#include "KZWParticleComponent.h"
#include "UObject/Object.h"
#include "ParticleNotifyListener.generated.h"

// Keeps what a particle component's notifications told it, bound by function name.
UCLASS()
class UParticleNotifyListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void OnInitialized(UKZWParticleComponent* Component) { Heard.Add(TEXT("initialized")); }
	UFUNCTION()
	void OnFinished(UKZWParticleComponent* Component) { Heard.Add(TEXT("finished")); }
	UFUNCTION()
	void OnEvent(UKZWParticleComponent* Component, const FKZWParticleEventArgs& Args)
	{
		Heard.Add(Args.EventName.ToString());
		LastArgs = Args;
	}

	// Several components may be listened to; they share one list, which does not tell them apart.
	void Listen(UKZWParticleComponent* Component)
	{
		Component->OnEffectInitialized.AddDynamic(this, &UParticleNotifyListener::OnInitialized);
		Component->OnEffectFinished.AddDynamic(this, &UParticleNotifyListener::OnFinished);
		Component->OnParticleEvent.AddDynamic(this, &UParticleNotifyListener::OnEvent);
	}

	TArray<FString> Heard;
	// Holds the latest event's arguments; emptying Heard leaves them in place.
	FKZWParticleEventArgs LastArgs;
};
