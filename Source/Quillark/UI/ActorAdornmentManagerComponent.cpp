#include "UI/ActorAdornmentManagerComponent.h"

#include "GameFramework/Actor.h"
#include "UI/ActorAdornmentWidget.h"

UActorAdornmentWidget* UActorAdornmentManagerComponent::FindAdornment(const UClass* WidgetClass) const
{
	for (UActorAdornmentWidget* Adornment : Adornments)
	{
		if (Adornment != nullptr && Adornment->GetClass() == WidgetClass)
		{
			return Adornment;
		}
	}
	return nullptr;
}

UActorAdornmentWidget* UActorAdornmentManagerComponent::AddActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass)
{
	if (!IsValid(Actor) || WidgetClass.Get() == nullptr)
	{
		return nullptr;
	}
	UActorAdornmentManagerComponent* Manager = Actor->FindComponentByClass<UActorAdornmentManagerComponent>();
	if (Manager == nullptr)
	{
		Manager = NewObject<UActorAdornmentManagerComponent>(Actor, TEXT("ActorAdornmentManager"));
		Manager->RegisterComponent();
	}
	if (UActorAdornmentWidget* Existing = Manager->FindAdornment(WidgetClass.Get()))
	{
		return Existing;
	}
	UActorAdornmentWidget* Adornment = NewObject<UActorAdornmentWidget>(Manager, WidgetClass.Get());
	Adornment->AdornedActor = Actor;
	Manager->Adornments.Add(Adornment);
	return Adornment;
}

void UActorAdornmentManagerComponent::RemoveActorAdornmentByClass(AActor* Actor, TSubclassOf<UActorAdornmentWidget> WidgetClass)
{
	UActorAdornmentManagerComponent* Manager = IsValid(Actor) ? Actor->FindComponentByClass<UActorAdornmentManagerComponent>() : nullptr;
	if (Manager == nullptr || WidgetClass.Get() == nullptr)
	{
		return;
	}
	Manager->Adornments.RemoveAll([&WidgetClass](const UActorAdornmentWidget* Adornment) { return Adornment == nullptr || Adornment->GetClass() == WidgetClass.Get(); });
}
