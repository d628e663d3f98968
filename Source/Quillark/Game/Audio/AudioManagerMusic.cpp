// The audio manager's music elements and the stacks they resolve to.
#include "AudioManager.h"

#include "AkComponent.h"
#include "Game/Audio/MusicSelection.h"

void AAudioManager::AddMusicElement(AActor* Actor, UMusicSelection* Music)
{
	if (IsValid(Music) && MusicStacks.IsValidIndex(int32(Music->Layer)))
	{
		FMusicStackElement& Element = MusicStacks[int32(Music->Layer)].Elements.AddDefaulted_GetRef();
		Element.Actor = Actor;
		Element.Switch = Music->SwitchName;
	}
}

void AAudioManager::RemoveMusicElement(AActor* Actor, UMusicSelection* Music)
{
	if (IsValid(Music) && MusicStacks.IsValidIndex(int32(Music->Layer)))
	{
		const FName Switch = Music->SwitchName;
		MusicStacks[int32(Music->Layer)].Elements.RemoveAll(
			[Actor, Switch](const FMusicStackElement& Element) { return Element.Actor.Get() == Actor && Element.Switch == Switch; });
	}
}

void AAudioManager::RemoveAllMusicElements(AActor* Actor)
{
	for (FMusicStack& Stack : MusicStacks)
	{
		Stack.Elements.RemoveAll([Actor](const FMusicStackElement& Element) { return Element.Actor.Get() == Actor; });
	}
}

void AAudioManager::ResolveMusicStacks()
{
	for (FMusicStack& Stack : MusicStacks)
	{
		// Only a dead top gives way: the requests below it wait until they reach the top.
		while (Stack.Elements.Num() > 0 && !Stack.Elements.Last().Actor.IsValid())
		{
			Stack.Elements.Pop(false);
		}
	}
	for (int32 Layer = MusicStacks.Num() - 1; Layer >= 0; --Layer)
	{
		FMusicStack& Stack = MusicStacks[Layer];
		FName Wanted = Stack.NoMusicSwitch;
		if (Layer == int32(EMusicLayer::Background) && IsValid(DefaultMusic))
		{
			Wanted = DefaultMusic->SwitchName;
		}
		if (Stack.Elements.Num() > 0)
		{
			Wanted = Stack.Elements.Last().Switch;
		}
		if (Wanted != Stack.CurrentSwitch)
		{
			UE_LOG(LogAudioManager, Log, TEXT("music layer %s: %s"), *StaticEnum<EMusicLayer>()->GetNameStringByValue(Layer), *Wanted.ToString());
			MusicPlayback->SetSwitch(nullptr, Stack.SwitchGroup.ToString(), Wanted.ToString());
			Stack.CurrentSwitch = Wanted;
		}
	}
}
