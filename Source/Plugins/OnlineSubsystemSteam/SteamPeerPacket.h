#pragma once

#include "CoreMinimal.h"

/*
 * The datagrams between stand-in Steam clients on this machine's loopback, sent over the
 * client's beacon port range. Bounded as the LAN beacon's: at most MaxPacketSize bytes,
 * big-endian, strings a length and printable ASCII. Header: magic "QLSP", version, kind, the
 * sender's 64-bit id. Presence: persona, app id, state, status, then the rich-presence keys and
 * values. Invitation and join notice: the addressee's id, the session's id and its game port.
 */
namespace SteamPeer
{
constexpr int32 MaxPacketSize = 1200;
constexpr int32 MaxPersonaBytes = 64;
constexpr int32 MaxStatusBytes = 64;
constexpr int32 MaxPresenceKeys = 16;
constexpr int32 MaxKeyBytes = 64;
constexpr int32 MaxValueBytes = 256;
constexpr int32 MaxSessionIdBytes = 64;
constexpr uint8 Version = 1;
constexpr int32 HeaderSize = 14;

enum class EKind : uint8
{
	Presence = 1,
	SessionInvite = 2,
	// A matchmaking peer joined the addressee's session.
	SessionJoined = 3,
	// The party lobby's messages between its host (the creator) and its members.
	PartyInvite = 4,
	PartyJoin = 5,
	PartyWelcome = 6,
	PartyFull = 7,
	PartyLeave = 8,
	PartyData = 9,
};

constexpr int32 MaxPartyValues = 16;

// Why a datagram was dropped; Ok when it was taken.
enum class EError : uint8
{
	Ok,
	TooLong,
	Truncated,
	BadMagic,
	BadVersion,
	BadKind,
	BadString,
	PersonaTooLong,
	StatusTooLong,
	TooManyKeys,
	BadValue,
	BadPort,
	TrailingBytes,
	NotAFriend,
	RateLimited,
	// A live peer's id claimed from another port than the one it was heard on.
	WrongSender,
	Count,
};

ONLINESUBSYSTEMSTEAM_API const TCHAR* LexToString(EError Error);

struct FPresence
{
	uint64 SteamId = 0;
	FString Persona;
	uint32 AppId = 0;
	uint8 State = 0;
	FString Status;
	TArray<TPair<FString, FString>> RichPresence;
};

// An invitation, or the notice that the sender joined the session.
struct FSessionInvite
{
	EKind Kind = EKind::SessionInvite;
	uint64 FromId = 0;
	uint64 ToId = 0;
	FString SessionId;
	int32 GamePort = 0;
};

// A party lobby message: the addressee, the party, its host and (welcome, data) its values, each
// a key, a value type (EOnlineKeyValuePairDataType 1..6) and the value as text.
struct FPartyValue
{
	FString Key;
	uint8 Type = 0;
	FString Text;
};

struct FPartyMessage
{
	EKind Kind = EKind::PartyData;
	uint64 FromId = 0;
	uint64 ToId = 0;
	uint64 HostId = 0;
	FString PartyId;
	TArray<FPartyValue> Values;
};

inline bool IsPartyKind(EKind Kind) { return Kind >= EKind::PartyInvite && Kind <= EKind::PartyData; }

// False (Out emptied) when a field passes its bound.
ONLINESUBSYSTEMSTEAM_API bool WritePresence(const FPresence& Presence, TArray<uint8>& Out);
ONLINESUBSYSTEMSTEAM_API bool WriteInvite(const FSessionInvite& Invite, TArray<uint8>& Out);

// The header: size, magic, version and kind checked; no allocation.
ONLINESUBSYSTEMSTEAM_API EError ReadHeader(const uint8* Data, int32 Size, EKind& OutKind, uint64& OutSenderId);
ONLINESUBSYSTEMSTEAM_API EError ReadPresence(const uint8* Data, int32 Size, FPresence& Out);
ONLINESUBSYSTEMSTEAM_API EError ReadInvite(const uint8* Data, int32 Size, FSessionInvite& Out);
ONLINESUBSYSTEMSTEAM_API bool WritePartyMessage(const FPartyMessage& Message, TArray<uint8>& Out);
ONLINESUBSYSTEMSTEAM_API EError ReadPartyMessage(const uint8* Data, int32 Size, FPartyMessage& Out);
// Printable ASCII (0x20..0x7E) only: what peers may send and logs may show.
ONLINESUBSYSTEMSTEAM_API bool IsPrintable(const FString& Text);
}
