/*
 * Passes four moments of a cinematic on to Blueprint listeners. Each broadcast function fires the
 * delegate of its own step and hands over this component. Nothing is remembered and no order is
 * checked, so a caller has to fire pre-start, start, run and stop in that order itself.
 */
#pragma once

#include "CoreMinimal.h"
#include "ZRNActorComponent.h"
#include "CinematicWrapperComponent.generated.h"

// Declared ahead because the delegate signature below names the class before its definition.
class UCinematicWrapperComponent;

// A handler bound to several wrappers can tell from the parameter which one fired.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FCinematicWrapperSignature, UCinematicWrapperComponent*, CinematicWrapper);

// The cinematic actor's relay of its steps for Blueprints: about to start, started, running,
// stopped.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCinematicWrapperComponent : public UZRNActorComponent
{
	GENERATED_BODY()

public:
	UCinematicWrapperComponent();

	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void BroadcastCinematicPreStart() { OnCinematicPreStart.Broadcast(this); }
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void BroadcastCinematicStart() { OnCinematicStart.Broadcast(this); }
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void BroadcastCinematicRun() { OnCinematicRun.Broadcast(this); }
	UFUNCTION(BlueprintCallable, Category = "Cinematic")
	void BroadcastCinematicStop() { OnCinematicStop.Broadcast(this); }

	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicWrapperSignature OnCinematicPreStart;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicWrapperSignature OnCinematicStart;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicWrapperSignature OnCinematicRun;
	UPROPERTY(BlueprintAssignable, Category = "Cinematic")
	FCinematicWrapperSignature OnCinematicStop;
};
