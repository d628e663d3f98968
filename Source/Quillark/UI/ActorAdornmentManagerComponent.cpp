#include "UI/ActorAdornmentManagerComponent.h"

#include "Blueprint/UserWidget.h"
#include "Engine/World.h"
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
	UWorld* World = Actor->GetWorld();
	UActorAdornmentWidget* Adornment = World != nullptr ? CreateWidget<UActorAdornmentWidget>(World, WidgetClass.Get()) : nullptr;
	if (Adornment == nullptr)
	{
		return nullptr;
	}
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
	for (int32 Index = Manager->Adornments.Num() - 1; Index >= 0; --Index)
	{
		UActorAdornmentWidget* Adornment = Manager->Adornments[Index];
		if (Adornment == nullptr || Adornment->GetClass() == WidgetClass.Get())
		{
			// Off the HUD with it: a removed adornment is not drawn any more.
			if (IsValid(Adornment))
			{
				Adornment->RemoveFromParent();
			}
			Manager->Adornments.RemoveAt(Index);
		}
	}
}
