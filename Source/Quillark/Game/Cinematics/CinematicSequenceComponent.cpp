#include "Game/Cinematics/CinematicSequenceComponent.h"

#include "LevelSequenceActor.h"

bool UCinematicSequenceComponent::AddSequenceBinding(ALevelSequenceActor* SequenceActor, FName BindingName, AActor* Actor)
{
	if (!IsValid(SequenceActor) || !IsValid(Actor) || BindingName.IsNone())
	{
		return false;
	}
	// A name binds one actor per sequence: binding it again replaces the actor.
	for (FBinding& Binding : Bindings)
	{
		if (Binding.Sequence.Get() == SequenceActor && Binding.Name == BindingName)
		{
			Binding.Actor = Actor;
			return true;
		}
	}
	Bindings.Add({SequenceActor, BindingName, Actor});
	return true;
}

AActor* UCinematicSequenceComponent::FindBinding(const ALevelSequenceActor* SequenceActor, FName BindingName) const
{
	for (const FBinding& Binding : Bindings)
	{
		if (Binding.Sequence.Get() == SequenceActor && Binding.Name == BindingName)
		{
			return Binding.Actor.Get();
		}
	}
	return nullptr;
}
