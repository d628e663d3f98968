#include "Game/Components/AnimationMessagingComponent.h"

#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "Game/Animation/AnimRequestRuntimeData_Base.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Characters/CorvainCharacter.h"

UAnimationMessagingComponent::UAnimationMessagingComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UAnimationMessagingComponent::RegisterOwner(ACorvainCharacter* Character)
{
	OwnerCharacter = Character;
}

UAnimRequestRuntimeData_Base* UAnimationMessagingComponent::GetRuntimeDataOfClass(TSubclassOf<UAnimRequestRuntimeData_Base> RuntimeDataClass)
{
	UClass* Class = RuntimeDataClass.Get();
	if (Class == nullptr)
	{
		return nullptr;
	}
	if (UAnimRequestRuntimeData_Base** Found = RuntimeData.Find(Class))
	{
		return *Found;
	}
	UAnimRequestRuntimeData_Base* Created = NewObject<UAnimRequestRuntimeData_Base>(this, Class);
	RuntimeData.Add(Class, Created);
	return Created;
}

bool UAnimationMessagingComponent::AddAnimationRequestFromDescriptor(UObject* Source, const FAnimationRequestDescriptor& Descriptor, bool bNotifySource)
{
	if (!IsValid(Descriptor.DescriptionData))
	{
		return false;
	}
	FRunningRequest& Request = RunningRequests.AddDefaulted_GetRef();
	Request.Source = Source;
	Request.DescriptionData = Descriptor.DescriptionData;
	Request.bNotifySource = bNotifySource;
	SetComponentTickEnabled(true);
	NotifySource(Request, EAnimationRequestEventType::RequestBegan);
	return true;
}

bool UAnimationMessagingComponent::RemoveAnimationRequest(UAnimRequestDescriptionData_Base* DescriptionData, UObject* Source, bool bNotifySource)
{
	for (int32 Index = 0; Index < RunningRequests.Num(); ++Index)
	{
		const FRunningRequest Request = RunningRequests[Index];
		if (Request.DescriptionData.Get() == DescriptionData && Request.Source.Get() == Source)
		{
			RunningRequests.RemoveAt(Index);
			if (bNotifySource)
			{
				NotifySource(Request, EAnimationRequestEventType::RequestCancelled);
			}
			return true;
		}
	}
	return false;
}

bool UAnimationMessagingComponent::HasRunningRequest(const UAnimRequestDescriptionData_Base* DescriptionData, const UObject* Source) const
{
	return RunningRequests.ContainsByPredicate([&](const FRunningRequest& Request) {
		return Request.DescriptionData.Get() == DescriptionData && Request.Source.Get() == Source;
	});
}

void UAnimationMessagingComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// Handlers may start new requests; those run until the next tick.
	TArray<FRunningRequest> Finished = MoveTemp(RunningRequests);
	RunningRequests.Reset();
	for (const FRunningRequest& Request : Finished)
	{
		NotifySource(Request, EAnimationRequestEventType::RequestFulfilled);
	}
	if (RunningRequests.Num() == 0)
	{
		SetComponentTickEnabled(false);
	}
}

void UAnimationMessagingComponent::NotifySource(const FRunningRequest& Request, EAnimationRequestEventType EventType)
{
	UObject* Source = Request.Source.Get();
	if (Request.bNotifySource && IsValid(Source) && Source->GetClass()->ImplementsInterface(UAnimationRequestSource::StaticClass()))
	{
		IAnimationRequestSource::Execute_HandleAnimationRequestEvent(Source, Request.DescriptionData.Get(), EventType);
	}
}
