#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Animation/AnimationRequestTypes.h"
#include "Game/Characters/CorvainCharacterTypes.h"
#include "UObject/WeakObjectPtr.h"
#include "AnimationMessagingComponent.generated.h"

class ACorvainCharacter;
class UAnimRequestDescriptionData_Base;
class UAnimRequestRuntimeData_Base;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FAnimationControlFlagsUpdatedSignature, ECharacterControlFlags, NewFlags);

/*
 * A character's animation requests. Requests are made on behalf of a source object, which hears
 * (IAnimationRequestSource) when each of its requests begins and ends. Nothing here plays
 * animation: a running request is fulfilled on the component's next tick, or ends earlier when
 * its source removes it. Runtime data objects are kept one per class and made on first request.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UAnimationMessagingComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAnimationMessagingComponent();

	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	virtual void RegisterOwner(ACorvainCharacter* Character);

	// What the playing animation forbids the character, broadcast when it changes.
	UPROPERTY(BlueprintAssignable, Category = "Animation")
	FAnimationControlFlagsUpdatedSignature OnControlFlagsUpdated;

	UFUNCTION(BlueprintCallable, Category = "Animation")
	UAnimRequestRuntimeData_Base* GetRuntimeDataOfClass(TSubclassOf<UAnimRequestRuntimeData_Base> RuntimeDataClass);

	// Starts the request for Source and tells Source it began; false without description data.
	bool AddAnimationRequestFromDescriptor(UObject* Source, const FAnimationRequestDescriptor& Descriptor, bool bNotifySource);

	// Ends Source's request of that description and tells Source it was cancelled.
	bool RemoveAnimationRequest(UAnimRequestDescriptionData_Base* DescriptionData, UObject* Source, bool bNotifySource);

	bool HasRunningRequest(const UAnimRequestDescriptionData_Base* DescriptionData, const UObject* Source) const;
	// Whether any request is running.
	bool HasActiveRequest() const { return RunningRequests.Num() > 0; }
	ACorvainCharacter* GetOwnerCharacter() const { return OwnerCharacter.Get(); }

private:
	struct FRunningRequest
	{
		TWeakObjectPtr<UObject> Source;
		TWeakObjectPtr<UAnimRequestDescriptionData_Base> DescriptionData;
		bool bNotifySource = false;
	};

	static void NotifySource(const FRunningRequest& Request, EAnimationRequestEventType EventType);

	UPROPERTY(Transient)
	TMap<UClass*, UAnimRequestRuntimeData_Base*> RuntimeData;

	TArray<FRunningRequest> RunningRequests;
	TWeakObjectPtr<ACorvainCharacter> OwnerCharacter;
};
