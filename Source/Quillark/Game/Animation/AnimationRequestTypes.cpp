/*
 * Builds animation requests and drives the logic object that lives as long as a request plays. The
 * constructor stamps id, time and source; HandleRequestStarted then makes the logic object,
 * TickRequest forwards to it and HandleRequestEnded retires it. Requests are copied by value, so
 * tick and end must be called on the copy that was started: one taken earlier holds a null
 * LogicObject and does nothing.
 */
#include "Game/Animation/AnimationRequestTypes.h"

#include "Engine/World.h"
#include "Game/Animation/AnimRequestDescriptionData_Base.h"
#include "Game/Animation/AnimRequestLogicObject_Base.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Animation/AnimationRequestSource.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "UObject/ObjectMacros.h"

FAnimationRequestDescriptor::FAnimationRequestDescriptor()
	: RuntimeDataClass(UAnimRequestRuntimeData_EnemyAction::StaticClass())
{
}

FAnimationRequestDescriptor::FAnimationRequestDescriptor(UClass* InRuntimeDataClass, UClass* InLogicObjectClass)
	: RuntimeDataClass(InRuntimeDataClass != nullptr && InRuntimeDataClass->IsChildOf(UAnimRequestRuntimeData_Base::StaticClass())
			  ? InRuntimeDataClass
			  : UAnimRequestRuntimeData_EnemyAction::StaticClass())
	, LogicObjectClass(InLogicObjectClass)
{
}

bool FAnimationRequestDescriptor::ExportTextItem(FString& ValueStr, const FAnimationRequestDescriptor& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	if ((PortFlags & PPF_DebugDump) == 0 || DescriptionData == nullptr)
	{
		return false;
	}
	ValueStr += FString::Printf(TEXT("Priority:%i Data:%s"), Priority, *DescriptionData->GetName());
	return true;
}

FAnimationRequest::FAnimationRequest() = default;

// Without a component the id is random, masked to 0..32767, so it can never equal the unset -1.
FAnimationRequest::FAnimationRequest(UObject* InSource, UAnimRequestDescriptionData_Base* InDescriptionData, UAnimRequestRuntimeData_Base* InRuntimeData,
	int32 InPriority, UClass* InLogicObjectClass, UAnimationMessagingComponent* InMessagingComponent)
	: DescriptionData(InDescriptionData)
	, RuntimeData(InRuntimeData)
	, LogicObjectClass(InLogicObjectClass)
	, Priority(InPriority)
	, AnimationMessagingComponent(InMessagingComponent)
{
	// The initializer list has already run, so description, runtime data and priority are kept;
	// the empty Source alone makes the request invalid.
	if (!IsValid(InSource))
	{
		return;
	}
	const UWorld* World = InSource->GetWorld();
	CreationTime = World != nullptr ? World->GetTimeSeconds() : 0.f;
	// Ids come from the component's wrapping counter, so two successive requests of one
	// character never share one and a client never takes stale runtime data for ready.
	RequestID = InMessagingComponent != nullptr ? InMessagingComponent->MakeRequestID() : (FMath::Rand() & 0x7FFF);
	// Asking the class also accepts sources that implement the interface in Blueprint, where a
	// native cast gives null.
	if (InSource->GetClass()->ImplementsInterface(UAnimationRequestSource::StaticClass()))
	{
		Source = InSource;
	}
}

bool FAnimationRequest::IsValidRequest() const
{
	// Tests the object and not the interface pointer, which is null for a Blueprint implementer.
	return IsValid(DescriptionData) && IsValid(Source.GetObject());
}

void FAnimationRequest::HandleRequestStarted()
{
	UClass* Class = LogicObjectClass.Get();
	if (Class != nullptr && Class->IsChildOf(UAnimRequestLogicObject_Base::StaticClass()) && IsValid(Class))
	{
		UObject* Outer = AnimationMessagingComponent != nullptr ? static_cast<UObject*>(AnimationMessagingComponent) : GetTransientPackage();
		LogicObject = NewObject<UAnimRequestLogicObject_Base>(Outer, Class);
		// Both fields are set before Enter runs, so the content's Enter event can already read
		// them.
		LogicObject->MessagingComponent = AnimationMessagingComponent;
		LogicObject->DescriptionData = DescriptionData;
	}
	if (IsValid(LogicObject))
	{
		LogicObject->Enter();
	}
}

void FAnimationRequest::TickRequest(float DeltaTime)
{
	if (IsValid(LogicObject))
	{
		LogicObject->Tick(DeltaTime);
	}
}

void FAnimationRequest::HandleRequestEnded()
{
	if (IsValid(LogicObject))
	{
		// Exit has to come first: once marked as garbage the object fails IsValid, which also
		// turns any later tick or second end into a no-op.
		LogicObject->Exit();
		LogicObject->MarkAsGarbage();
	}
}

FString FAnimationRequest::ToString() const
{
	// Guards the DescriptionData dereferences below; runtime data may be missing and is replaced
	// by a placeholder text.
	if (!IsValidRequest())
	{
		return TEXT("INVALID");
	}
	const bool bHasRuntimeData = IsValid(RuntimeData);
	const FString RuntimeClassName = bHasRuntimeData ? RuntimeData->GetClass()->GetName() : FString(TEXT("No Runtime Data"));
	const FString RuntimeText = bHasRuntimeData ? RuntimeData->ToString() : FString(TEXT("No Runtime Data"));
	return FString::Printf(TEXT("[%s] %s\n[%s] %s"), *DescriptionData->GetClass()->GetName(), *DescriptionData->ToString(), *RuntimeClassName, *RuntimeText);
}
