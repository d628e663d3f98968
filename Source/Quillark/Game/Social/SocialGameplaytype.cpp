#include "Game/Social/SocialGameplaytype.h"

#include "CorvainGameplayStatics.h"
#include "Game/Audio/AudioManager.h"

namespace
{
bool Has(const FString& Text, const TCHAR* Word)
{
	return Text.Contains(Word, ESearchCase::IgnoreCase);
}

// The calm threat levels; an empty (never set) level is neither.
bool IsThreatCalm(const FString& Threat, const TCHAR* Other)
{
	return Has(Threat, TEXT("None")) || Has(Threat, Other);
}
} // namespace

USocialGameplaytype::USocialGameplaytype()
{
	TypeNames.Add(Exploring, TEXT("Exploring"));
	TypeNames.Add(InCombat, TEXT("InCombat"));
	TypeNames.Add(InHeavyCombat, TEXT("InHeavyCombat"));
	TypeNames.Add(AboutToDie, TEXT("AboutToDie"));
	TypeNames.Add(Returning, TEXT("Returning"));
	TypeNames.Add(InArena, TEXT("InArena"));
	TypeNames.Add(InBossfight, TEXT("InBossfight"));
	TypeNames.Add(InShip, TEXT("InShip"));
	TypeNames.Add(InShop, TEXT("InShop"));
	TypeNames.Add(PhotoMode, TEXT("PhotoMode"));
}

void USocialGameplaytype::PollGameplaytype()
{
	if (!ReadInputs(Scratch))
	{
		return;
	}
	if (const FString* Name = TypeNames.Find(CurrentType))
	{
		GameplaytypeText = *Name;
	}
	CurrentType = SettledType(CurrentType, Scratch);
}

// The rules of Exploring and InCombat can each send the player to the other on the same inputs
// (explore music under a middling threat: Exploring finds combat, InCombat finds exploring;
// combat music under a calm threat: the same the other way round). Followed as written the type
// would flip on every poll while nothing changes and flood the presence; a move whose target
// would at once send the player back is not made, so a steady state keeps one type.
uint8 USocialGameplaytype::SettledType(uint8 Current, const FSocialGameplaytypeInputs& Inputs)
{
	const uint8 Next = NextType(Current, Inputs);
	return Next != Current && NextType(Next, Inputs) == Current ? Current : Next;
}

bool USocialGameplaytype::ReadInputs(FSocialGameplaytypeInputs& Out) const
{
	const AAudioManager* Audio = AAudioManager::Get(this);
	if (!IsValid(Audio))
	{
		return false;
	}
	Out.bLow = Audio->GetIsPlayerLowHealth();
	Out.Gameplay = Audio->GetCurrentGameplayType();
	Audio->GetCurrentRoomType().ToString(Out.Room);
	Out.Threat = Audio->GetCurrentThreatLevel();
	Out.Perspective = Audio->GetCurrentCameraPerspective();
	Out.bPhoto = UCorvainGameplayStatics::IsPhotoModeEnabled(this);
	return true;
}

FString USocialGameplaytype::GetGameplaytypeNoSpaces() const
{
	return GameplaytypeText.Replace(TEXT(" "), TEXT(""));
}

uint8 USocialGameplaytype::NextType(uint8 Current, const FSocialGameplaytypeInputs& Inputs)
{
	switch (Current)
	{
	case Exploring:
		return FromExploring(Inputs);
	case InCombat:
		return FromInCombat(Inputs);
	case InHeavyCombat:
		return FromInHeavyCombat(Inputs);
	case AboutToDie:
		return FromAboutToDie(Inputs);
	case Returning:
	case InShop:
		return Inputs.Gameplay == EAudioGameplayType::Explore ? Exploring : Current;
	case InShip:
		return Inputs.Perspective != EAudioCameraPerspective::FirstPerson ? Exploring : Current;
	case PhotoMode:
		return Inputs.bPhoto ? Current : Exploring;
	default:
		return FromLeavableRoom(Current, Inputs);
	}
}

// Every rule that holds sets the type, so the last one that holds decides.
uint8 USocialGameplaytype::FromExploring(const FSocialGameplaytypeInputs& Inputs)
{
	uint8 Type = Exploring;
	Type = Inputs.bLow ? AboutToDie : Type;
	Type = Inputs.Gameplay == EAudioGameplayType::None ? Returning : Type;
	Type = Inputs.bPhoto ? PhotoMode : Type;
	Type = Has(Inputs.Room, TEXT("boss")) ? InBossfight : Type;
	Type = Has(Inputs.Room, TEXT("arena")) ? InArena : Type;
	Type = Has(Inputs.Room, TEXT("shop")) ? InShop : Type;
	Type = Inputs.Gameplay == EAudioGameplayType::Combat || !IsThreatCalm(Inputs.Threat, TEXT("High")) ? InCombat : Type;
	Type = Has(Inputs.Room, TEXT("start")) && Inputs.Perspective == EAudioCameraPerspective::FirstPerson ? InShip : Type;
	return Type;
}

uint8 USocialGameplaytype::FromInCombat(const FSocialGameplaytypeInputs& Inputs)
{
	uint8 Type = InCombat;
	Type = Inputs.bLow ? AboutToDie : Type;
	Type = Has(Inputs.Threat, TEXT("High")) ? InHeavyCombat : Type;
	Type = Has(Inputs.Threat, TEXT("None")) || Inputs.Gameplay == EAudioGameplayType::Explore ? Exploring : Type;
	return Type;
}

uint8 USocialGameplaytype::FromInHeavyCombat(const FSocialGameplaytypeInputs& Inputs)
{
	uint8 Type = InHeavyCombat;
	Type = Inputs.bLow ? AboutToDie : Type;
	// Heavy combat ends when the threat drops below high: the threat that brought the player here
	// ("High") must not be the one that sends it back, or the two types would swap every poll.
	Type = !IsThreatCalm(Inputs.Threat, TEXT("High")) && Inputs.Gameplay == EAudioGameplayType::Combat ? InCombat : Type;
	return Type;
}

uint8 USocialGameplaytype::FromAboutToDie(const FSocialGameplaytypeInputs& Inputs)
{
	uint8 Type = AboutToDie;
	Type = Inputs.Gameplay == EAudioGameplayType::None ? Returning : Type;
	Type = !Inputs.bLow ? Exploring : Type;
	return Type;
}

// The arena and the boss fight end with their room (the boss fight only once the music calms).
uint8 USocialGameplaytype::FromLeavableRoom(uint8 Current, const FSocialGameplaytypeInputs& Inputs)
{
	uint8 Type = Current;
	if (Current == InArena)
	{
		Type = Inputs.bLow ? AboutToDie : Type;
		Type = !Has(Inputs.Room, TEXT("arena")) ? Exploring : Type;
	}
	else if (Current == InBossfight)
	{
		Type = Inputs.bLow ? AboutToDie : Type;
		Type = Inputs.Gameplay == EAudioGameplayType::Explore && !Has(Inputs.Room, TEXT("boss")) ? Exploring : Type;
	}
	return Type;
}
