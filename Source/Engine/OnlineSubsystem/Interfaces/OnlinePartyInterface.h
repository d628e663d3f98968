/*
 * Defines the party model and the interface a platform implements for it. A caller creates a party
 * from a type id and a configuration, or joins one with the join info an invitation carries, and
 * hears the outcome through the single delegate passed to that call. Data updates and accepted
 * invitations arrive instead through multicast delegates that many listeners can share. Party ids
 * tie these together: they name the party in later calls, in the results and in the notifications.
 */
#pragma once

#include "CoreMinimal.h"
#include "OnlineDelegateMacros.h"
#include "OnlineKeyValuePair.h"
#include "OnlineSubsystemTypes.h"

// Which kind of party: each user is in at most one party of a type.
class FOnlinePartyTypeId
{
public:
	using TInternalType = uint32;

	FOnlinePartyTypeId() = default;
	// Explicit, so a bare number is not silently taken for a party type.
	explicit FOnlinePartyTypeId(TInternalType InValue)
		: Value(InValue)
	{
	}
	TInternalType GetValue() const { return Value; }
	bool operator==(const FOnlinePartyTypeId& Other) const { return Value == Other.Value; }
	bool operator!=(const FOnlinePartyTypeId& Other) const { return Value != Other.Value; }

private:
	// A default-made id holds 0, which is not equal to the primary type's 1.
	TInternalType Value = 0;
};

// One party's id on the platform.
class FOnlinePartyId
{
public:
	explicit FOnlinePartyId(const FString& InId)
		: Id(InId)
	{
	}
	FString ToString() const { return Id; }
	// Tests only that there is text; it does not tell whether such a party exists.
	bool IsValid() const { return !Id.IsEmpty(); }
	bool operator==(const FOnlinePartyId& Other) const { return Id == Other.Id; }

private:
	FString Id;
};

namespace PartySystemPermissions
{
// The values run from the narrowest audience to the widest.
enum class EPermissionType : uint8
{
	Noone = 0,
	Leader = 1,
	Friends = 2,
	Anyone = 3,
};
}

enum class EJoinRequestAction : uint8
{
	Manual = 0,
	AutoApprove = 1,
	AutoReject = 2,
};

// What a party allows; fields not set keep these defaults.
struct FPartyConfiguration
{
	EJoinRequestAction JoinRequestAction = EJoinRequestAction::Manual;
	// Both permissions start at the narrowest value, so a caller has to widen them on purpose.
	PartySystemPermissions::EPermissionType PresencePermissions = PartySystemPermissions::EPermissionType::Noone;
	PartySystemPermissions::EPermissionType InvitePermissions = PartySystemPermissions::EPermissionType::Noone;
	bool bChatEnabled = true;
	bool bShouldRemoveOnDisconnection = false;
	// Starts false, so a configuration meant to let members in must set it.
	bool bIsAcceptingMembers = false;
	int32 NotAcceptingMembersReason = 0;
	int32 MaxMembers = 0;
	FString Nickname;
	FString Description;
	// The description in each language, by culture name.
	TMap<FString, FString> DescriptionTranslations;
};

// Named values a party shares with its members.
class FOnlinePartyData
{
public:
	// A name that is already present gets the new value; there is one value per name.
	void SetAttribute(const FString& Name, const FVariantData& Value) { KeyValAttrs.Add(Name, Value); }
	// On a missing name this returns false and leaves OutValue as it was, so a caller may fill in
	// a default beforehand.
	bool GetAttribute(const FString& Name, FVariantData& OutValue) const
	{
		const FVariantData* Found = KeyValAttrs.Find(Name);
		if (Found)
		{
			OutValue = *Found;
		}
		return Found != nullptr;
	}
	// Returns a reference to the map itself, valid only while this object lives; copy it to keep
	// it longer.
	const TMap<FString, FVariantData>& GetKeyValAttrs() const { return KeyValAttrs; }

private:
	TMap<FString, FVariantData> KeyValAttrs;
};

// A party this user is in.
class FOnlineParty
{
public:
	FOnlineParty(const TSharedRef<const FOnlinePartyId>& InPartyId, FOnlinePartyTypeId InPartyTypeId)
		: PartyId(InPartyId)
		, PartyTypeId(InPartyTypeId)
	{
	}

	// The id and type are fixed at construction, which also means one party object cannot be
	// assigned over another. The leader and configuration below may change during its life.
	const TSharedRef<const FOnlinePartyId> PartyId;
	const FOnlinePartyTypeId PartyTypeId;
	// The constructor does not set this, so it is null until someone fills it in.
	FUniqueNetIdPtr LeaderId;
	FPartyConfiguration Config;
};

// How to join a party: what an invitation carries.
class IOnlinePartyJoinInfo
{
public:
	// Virtual because join infos are held and destroyed through shared references to this base.
	virtual ~IOnlinePartyJoinInfo() = default;
	virtual bool IsValid() const = 0;
	virtual TSharedRef<const FOnlinePartyId> GetPartyId() const = 0;
	virtual FOnlinePartyTypeId GetPartyTypeId() const = 0;
	virtual FUniqueNetIdRef GetSourceUserId() const = 0;
	virtual FString GetSourceDisplayName() const = 0;
};

using IOnlinePartyJoinInfoConstRef = TSharedRef<const IOnlinePartyJoinInfo>;

struct FPartyInvitationRecipient
{
	// The id is a shared reference and cannot be null, so a recipient cannot be made without one;
	// PlatformData starts empty and is optional.
	explicit FPartyInvitationRecipient(const FUniqueNetIdRef& InId)
		: Id(InId)
	{
	}
	FUniqueNetIdRef Id;
	FString PlatformData;
};

// 1 is success; the others say why a request failed.
enum class ECreatePartyCompletionResult : int8
{
	// Zero is a failure, so a zeroed result does not pass for success. Compare with Succeeded
	// rather than testing for nonzero: AlreadyInParty is nonzero too.
	UnknownClientFailure = 0,
	Succeeded = 1,
	AlreadyInParty = 2,
	NotLoggedIn = 3,
};

// Beyond 0 and 1 the numbers are particular to each enum: 3 is PartyFull here but NotLoggedIn for
// a creation, and 2 is UnknownParty for a leave. Do not cast one result type to another.
enum class EJoinPartyCompletionResult : int8
{
	UnknownClientFailure = 0,
	Succeeded = 1,
	AlreadyInParty = 2,
	PartyFull = 3,
	JoinInfoInvalid = 4,
	NotLoggedIn = 5,
};

enum class ELeavePartyCompletionResult : int8
{
	UnknownClientFailure = 0,
	Succeeded = 1,
	UnknownParty = 2,
};

enum class ESendPartyInvitationCompletionResult : int8
{
	UnknownClientFailure = 0,
	Succeeded = 1,
};

// The party id is a pointer here and may be null, as a creation that fails has no party to name;
// the other completions pass a reference.
DECLARE_DELEGATE_ThreeParams(FOnCreatePartyComplete, const FUniqueNetId& /*LocalUserId*/, const TSharedPtr<const FOnlinePartyId>& /*PartyId*/, ECreatePartyCompletionResult /*Result*/);
DECLARE_DELEGATE_ThreeParams(FOnJoinPartyComplete, const FUniqueNetId& /*LocalUserId*/, const FOnlinePartyId& /*PartyId*/, EJoinPartyCompletionResult /*Result*/);
DECLARE_DELEGATE_ThreeParams(FOnLeavePartyComplete, const FUniqueNetId& /*LocalUserId*/, const FOnlinePartyId& /*PartyId*/, ELeavePartyCompletionResult /*Result*/);
DECLARE_DELEGATE_FourParams(FOnSendPartyInvitationComplete, const FUniqueNetId& /*LocalUserId*/, const FOnlinePartyId& /*PartyId*/, const FUniqueNetId& /*RecipientId*/, ESendPartyInvitationCompletionResult /*Result*/);

DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnPartyDataReceived, const FUniqueNetId& /*LocalUserId*/, const FOnlinePartyId& /*PartyId*/, const FOnlinePartyData& /*PartyData*/);
using FOnPartyDataReceivedDelegate = FOnPartyDataReceived::FDelegate;
DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnPartyInviteAccepted, const FUniqueNetId& /*LocalUserId*/, const FOnlinePartyId& /*PartyId*/, const FUniqueNetId& /*SenderId*/);
using FOnPartyInviteAcceptedDelegate = FOnPartyInviteAccepted::FDelegate;

// Parties of a platform: groups of users that travel together. Requests that return true
// complete through their completion on a later frame.
class ONLINESUBSYSTEM_API IOnlinePartySystem
{
public:
	virtual ~IOnlinePartySystem() = default;

	DEFINE_ONLINE_DELEGATE(OnPartyDataReceived);
	DEFINE_ONLINE_DELEGATE(OnPartyInviteAccepted);

	// Static, so callers can name the primary type without having a party system at hand.
	static FOnlinePartyTypeId GetPrimaryPartyTypeId() { return FOnlinePartyTypeId(PrimaryPartyTypeIdValue); }

	virtual bool CreateParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId PartyTypeId, const FPartyConfiguration& PartyConfig, const FOnCreatePartyComplete& Delegate = FOnCreatePartyComplete()) = 0;
	virtual bool JoinParty(const FUniqueNetId& LocalUserId, const IOnlinePartyJoinInfo& OnlinePartyJoinInfo, const FOnJoinPartyComplete& Delegate = FOnJoinPartyComplete()) = 0;
	virtual bool LeaveParty(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnLeavePartyComplete& Delegate = FOnLeavePartyComplete()) = 0;
	// The type alone is enough to pick the party, since a user has at most one of each type. The
	// result is a shared pointer to const: check it for null, and change the party through the
	// calls of this interface.
	virtual TSharedPtr<const FOnlineParty> GetParty(const FUniqueNetId& LocalUserId, const FOnlinePartyTypeId& PartyTypeId) const = 0;
	// Takes no completion, so the returned bool is the only answer the caller gets directly.
	virtual bool UpdatePartyData(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FOnlinePartyData& PartyData) = 0;
	virtual bool SendInvitation(const FUniqueNetId& LocalUserId, const FOnlinePartyId& PartyId, const FPartyInvitationRecipient& Recipient, const FOnSendPartyInvitationComplete& Delegate = FOnSendPartyInvitationComplete()) = 0;
	virtual bool GetPendingInvites(const FUniqueNetId& LocalUserId, TArray<IOnlinePartyJoinInfoConstRef>& OutPendingInvites) const = 0;
	// Drops the invitations of SenderId (only those to PartyId when given).
	virtual bool ClearInvitations(const FUniqueNetId& LocalUserId, const FUniqueNetId& SenderId, const FOnlinePartyId* PartyId = nullptr) = 0;

private:
	static constexpr FOnlinePartyTypeId::TInternalType PrimaryPartyTypeIdValue = 1;
};

using IOnlinePartyPtr = TSharedPtr<IOnlinePartySystem, ESPMode::ThreadSafe>;
