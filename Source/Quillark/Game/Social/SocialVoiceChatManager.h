#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialTask.h"
#include "Game/Social/SocialVoiceChatResults.h"
#include "OnlineSubsystemTypes.h"
#include "UObject/Object.h"
#include "SocialVoiceChatManager.generated.h"

class IOnlineSubsystem;
class UCorvainSocialManager;
struct FVoiceChatChannel;
struct FVoiceChatSession;

UENUM(BlueprintType)
enum class EVoiceChatMode : uint8
{
	Off = 0,
	PushToTalk = 1,
	AlwaysActive = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialVoiceSpeakingSignature, bool, bSpeaking);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FSocialVoiceTextMessageSignature, const FString&, SenderName, const FString&, Message, bool, bIsSpeechToText);

DECLARE_MULTICAST_DELEGATE_FourParams(FSocialVoiceRegisterSessionNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, int32 /*Result*/, TWeakPtr<const FVoiceChatSession> /*Session*/);
DECLARE_MULTICAST_DELEGATE_ThreeParams(FSocialVoiceSessionNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, int32 /*Result*/);
DECLARE_MULTICAST_DELEGATE_FourParams(FSocialVoiceChannelNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, const FString& /*ChannelId*/, int32 /*Result*/);
DECLARE_MULTICAST_DELEGATE_FiveParams(FSocialVoiceChannelMemberNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, const FString& /*ChannelId*/, FUniqueNetIdPtr /*PlayerId*/, int32 /*Result*/);
DECLARE_MULTICAST_DELEGATE_FiveParams(FSocialVoiceGroupNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, const FString& /*ChannelId*/, const FString& /*GroupId*/, int32 /*Result*/);
DECLARE_MULTICAST_DELEGATE_SixParams(FSocialVoiceGroupMemberNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, const FString& /*ChannelId*/, const FString& /*GroupId*/, FUniqueNetIdPtr /*PlayerId*/, int32 /*Result*/);
DECLARE_MULTICAST_DELEGATE_FiveParams(FSocialVoiceTalkingNotice, const FUniqueNetId& /*LocalUserId*/, const FString& /*SessionId*/, const FString& /*ChannelId*/, FUniqueNetIdRef /*MemberId*/, bool /*bTalking*/);

/*
 * The voice chat between the two co-op players, created and initialised by the social manager. No
 * voice back-end is connected: every request is a queued task whose start fails, the settings do
 * nothing and the voice service's entry points answer false. What is kept is the state the rest
 * of the online layer reads: the registered session and joined channel, whether a leave or an
 * unregister failed, who is talking, and the time of the last failed registration.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API USocialVoiceChatManager : public UObject
{
	GENERATED_BODY()

public:
	// Keeps the manager, clears the two failure flags and takes the voice platform (only a
	// "CrossGen", "Epic" or "Steam" subsystem carries voice).
	virtual void Initialize(UCorvainSocialManager* InSocialManager);
	virtual void Tick(float DeltaTime) {}
	virtual void InitializePostGameState() {}
	virtual void DoImgui() {}
	void UpdateState() {}
	void PressPushToTalk(bool bPressed) {}
	void HandleSlateFocusChanging() {}

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }

	// ---- Requests: each a task on the social manager's queue.
	FSocialFuture<FSocialIDResult> CreateVoiceChannel(const FString& SessionId, int32 LocalUserNum);
	FSocialFuture<FSocialIDResult> CreateVoiceChatGroup(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum);
	FSocialFuture<FSocialEmptyResult> DeleteVoiceChannel(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum);
	FSocialFuture<FSocialEmptyResult> DeleteVoiceChatGroup(const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 LocalUserNum);
	// A joined channel becomes the current one.
	FSocialFuture<FSocialEmptyResult> JoinVoiceChannel(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum);
	FSocialFuture<FSocialEmptyResult> JoinVoiceChatGroup(const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 LocalUserNum);
	// A failed leave of the current channel (letter case aside) is remembered; one without a
	// current channel is not a failure to leave.
	FSocialFuture<FSocialEmptyResult> LeaveVoiceChannel(const FString& SessionId, const FString& ChannelId, int32 LocalUserNum);
	FSocialFuture<FSocialEmptyResult> LeaveVoiceChatGroup(const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 LocalUserNum);
	FSocialFuture<FSocialEmptyResult> UnRegisterSession(const FString& SessionId, int32 LocalUserNum);
	// Looks the session up and queues nothing: the future has no task (nothing may be chained on it).
	FSocialFuture<FSocialIDResult> RegisterSession(FName SessionName, int32 LocalUserNum);

	// The local user's platform id on the voice platform; empty without one.
	FUniqueNetIdPtr GetPlayerID(int32 LocalUserNum) const;
	const FString& GetCurrentVCSessionID() const { return CurrentVCSessionID; }
	const FString& GetCurrentVCChannelID() const { return CurrentVCChannelID; }
	TWeakPtr<const FVoiceChatSession> GetCurrentVCSession() const { return CurrentVCSession; }
	bool HasVCSession() const { return CurrentVCSession.IsValid(); }
	float GetFailTime() const { return FailTime; }
	// The last failed registration is now (seconds since the engine started).
	void SetFailTime();
	bool HasFailedToLeaveVoiceChat() const { return bFailedToLeaveVoiceChat; }
	bool HasFailedToUnregister() const { return bFailedToUnregister; }
	TSharedPtr<FVoiceChatChannel> GetAvailableVoiceChannel(bool bAny) const { return nullptr; }
	FString GetAvailableVoiceChannelGroupID(TSharedPtr<FVoiceChatChannel> Channel) const { return FString(); }
	bool LoginToVivox(TFunction<void()> OnSuccess, TFunction<void()> OnFailure) { return false; }
	bool JoinVivoxChannel(const FString& ChannelName, bool bPositional, TFunction<void()> OnSuccess, TFunction<void()> OnFailure) { return false; }

	// ---- The voice back-end's events: each updates the state, then tells its listeners.
	void OnRegisterSession(const FUniqueNetId& LocalUserId, const FString& SessionId, int32 Result, const FVoiceChatSession* Session);
	void OnUnRegisterSession(const FUniqueNetId& LocalUserId, const FString& SessionId, int32 Result);
	void OnCreatedVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, int32 Result);
	void OnJoinedVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, FUniqueNetIdPtr PlayerId, int32 Result);
	void OnLeaveVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, FUniqueNetIdPtr PlayerId, int32 Result);
	void OnDeletedVoiceChatChannel(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, int32 Result);
	void OnCreatedVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 Result);
	void OnJoinedVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, FUniqueNetIdPtr PlayerId, int32 Result);
	void OnLeaveVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, FUniqueNetIdPtr PlayerId, int32 Result);
	void OnDeletedVoiceChatGroup(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, const FString& GroupId, int32 Result);
	// The local member's talking is the owning client's; any other member's the remote client's.
	void OnMemberTalkingStateUpdated(const FUniqueNetId& LocalUserId, const FString& SessionId, const FString& ChannelId, FUniqueNetIdRef MemberId, bool bTalking);

	FSocialVoiceRegisterSessionNotice RegisterSessionNotice;
	FSocialVoiceSessionNotice UnRegisterSessionNotice;
	FSocialVoiceChannelNotice CreatedVoiceChatChannelNotice;
	FSocialVoiceChannelMemberNotice JoinedVoiceChatChannelNotice;
	FSocialVoiceChannelMemberNotice LeaveVoiceChatChannelNotice;
	FSocialVoiceChannelNotice DeletedVoiceChatChannelNotice;
	FSocialVoiceGroupNotice CreatedVoiceChatGroupNotice;
	FSocialVoiceGroupMemberNotice JoinedVoiceChatGroupNotice;
	FSocialVoiceGroupMemberNotice LeaveVoiceChatGroupNotice;
	FSocialVoiceGroupNotice DeletedVoiceChatGroupNotice;
	FSocialVoiceTalkingNotice MemberTalkingStateNotice;

	// ---- Blueprint settings: no voice back-end takes them.
	UFUNCTION(BlueprintPure, Category = "VoiceChat")
	bool IsOwningClientTalking() const { return bOwningClientTalking; }
	UFUNCTION(BlueprintPure, Category = "VoiceChat")
	bool IsRemoteClientTalking() const { return bRemoteClientTalking; }
	UFUNCTION(BlueprintPure, Category = "VoiceChat")
	bool IsVivoxEnabled() const { return false; }
	UFUNCTION(BlueprintPure, Category = "VoiceChat")
	int32 GetNumberOfChannelParticipants() const { return 0; }
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatEnabled(bool bEnabled) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatMute(bool bMute) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatDeafen(bool bDeafen) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatGameEffects(bool bUseGameEffects) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatSpeechToText(bool bSpeechToText) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatTextToSpeech(bool bTextToSpeech) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatInputVolume(float Volume) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatOutputVolume(float Volume) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatMode(EVoiceChatMode VoiceChatMode) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatInput() {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SetVoiceChatOutput() {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void SendTextChatMessage(const FString& Message) {}
	UFUNCTION(BlueprintCallable, Category = "VoiceChat")
	void ReadMessageAloud(const FString& Message) {}

	UPROPERTY(BlueprintAssignable, Category = "VoiceChat")
	FSocialVoiceSpeakingSignature OnLocalPlayerSpeakingChanged;

	UPROPERTY(BlueprintAssignable, Category = "VoiceChat")
	FSocialVoiceSpeakingSignature OnRemotePlayerSpeakingChanged;

	UPROPERTY(BlueprintAssignable, Category = "VoiceChat")
	FSocialVoiceTextMessageSignature OnTextMessageReceived;

protected:
	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;

	FString CurrentVCSessionID;
	FString CurrentVCChannelID;
	TWeakPtr<const FVoiceChatSession> CurrentVCSession;
	IOnlineSubsystem* VoiceSubsystem = nullptr;
	float FailTime = -3600.0f;
	bool bFailedToLeaveVoiceChat = false;
	bool bFailedToUnregister = false;
	bool bOwningClientTalking = false;
	bool bRemoteClientTalking = false;

private:
	// Queues the request's task with the player id and its strings.
	template <typename TResult>
	FSocialFuture<TResult> QueueVoiceTask(const TCHAR* TypeName, int32 LocalUserNum, TArray<FString> Strings);
};
