#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialGameplaytypeInputs.h"
#include "UObject/Object.h"
#include "SocialGameplaytype.generated.h"

/*
 * What the local player is doing right now (exploring, fighting, about to die, in the ship, in a
 * shop, in photo mode …), read from the audio manager's state, so that the social layer can
 * publish it as rich presence. The PC back-end makes one, polls it every tick and copies its text.
 *
 * Each type has its own rules, tried in order; every rule that holds sets the type, so a later
 * one wins over an earlier one. The text is taken before the rules run and so shows the type the
 * previous poll left: one poll behind the type itself.
 */
UCLASS()
class QUILLARK_API USocialGameplaytype : public UObject
{
	GENERATED_BODY()

public:
	static constexpr uint8 Exploring = 0;
	static constexpr uint8 InCombat = 1;
	static constexpr uint8 InHeavyCombat = 2;
	static constexpr uint8 AboutToDie = 3;
	static constexpr uint8 Returning = 4;
	static constexpr uint8 InArena = 5;
	static constexpr uint8 InBossfight = 6;
	static constexpr uint8 InShip = 7;
	static constexpr uint8 InShop = 8;
	static constexpr uint8 PhotoMode = 9;

	USocialGameplaytype();

	// Reads the world's audio manager and moves the type on; without one nothing changes.
	void PollGameplaytype();
	// The rules of Current applied to what a poll read.
	static uint8 NextType(uint8 Current, const FSocialGameplaytypeInputs& Inputs);
	// What a poll moves Current to: NextType, unless that type would send it straight back.
	static uint8 SettledType(uint8 Current, const FSocialGameplaytypeInputs& Inputs);

	const FString& GetGameplaytype() const { return GameplaytypeText; }
	FString GetGameplaytypeNoSpaces() const;
	uint8 GetCurrentType() const { return CurrentType; }

private:
	// False without a live audio manager in the outer's world.
	bool ReadInputs(FSocialGameplaytypeInputs& Out) const;
	static uint8 FromExploring(const FSocialGameplaytypeInputs& Inputs);
	static uint8 FromInCombat(const FSocialGameplaytypeInputs& Inputs);
	static uint8 FromInHeavyCombat(const FSocialGameplaytypeInputs& Inputs);
	static uint8 FromAboutToDie(const FSocialGameplaytypeInputs& Inputs);
	static uint8 FromLeavableRoom(uint8 Current, const FSocialGameplaytypeInputs& Inputs);

	uint8 CurrentType = Exploring;
	FString GameplaytypeText = TEXT("Exploring");
	TMap<uint8, FString> TypeNames;
	// Kept between polls so that reading the inputs costs no allocation once warm.
	FSocialGameplaytypeInputs Scratch;
};
