#pragma once

#include "CoreMinimal.h"
#include "Game/Social/GamePlatform.h"
#include "Templates/SharedPointer.h"

class FOnlineFriend;

// One friend of the player and the platform it was read from.
struct QUILLARK_API FSocialFriend
{
	FSocialFriend(EGamePlatform InPlatform, TSharedRef<FOnlineFriend> InFriend)
		: Platform(InPlatform)
		, Friend(MoveTemp(InFriend))
	{
	}

	EGamePlatform Platform = EGamePlatform::None;
	TSharedRef<FOnlineFriend> Friend;
};
