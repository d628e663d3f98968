#pragma once

#include "Game/Components/DeathSystemComponent.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"

// A death handler given to a character that has already begun play, taking part as one its class
// carried at begin play would: its death system collects the owner's handlers only then.
template <class T>
T* AddDeathHandler(AActor* Character, FName Name = NAME_None)
{
	T* Handler = NewObject<T>(Character, Name);
	Handler->RegisterComponent();
	if (UDeathSystemComponent* DeathSystem = UDeathSystemComponent::Get(Character))
	{
		DeathSystem->HandlerComponents.Add(Handler);
	}
	return Handler;
}
