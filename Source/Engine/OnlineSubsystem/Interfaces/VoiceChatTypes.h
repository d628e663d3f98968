#pragma once

#include "CoreMinimal.h"

// A voice channel as the voice service names it.
struct FVoiceChatChannel
{
	FString ChannelName;
	FString ChannelId;
	// Positional channels carry the talkers' positions.
	bool bPositional = false;
};

// A signed-in voice session of one local user and the channels they joined.
struct FVoiceChatSession
{
	FString PlayerName;
	FString SessionId;
	TArray<FVoiceChatChannel> Channels;
	bool bLoggedIn = false;
};
