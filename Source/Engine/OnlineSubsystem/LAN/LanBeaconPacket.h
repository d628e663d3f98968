#pragma once

#include "CoreMinimal.h"
#include "OnlineSessionSettings.h"

/*
 * The datagrams of the LAN beacon. A search sends a query (header only); a host answers with
 * its session. Every field is bounded, big-endian; strings are a 16-bit length and UTF-8
 * bytes without NUL. Header: magic "QLNB", version, kind (1 query, 2 answer), game id (the
 * build unique id, 32 bits), nonce (64 bits). Answer: owner id, owner name, session id, game
 * port, public and private connections, open public and private slots, the flags, then the
 * settings (key, advertisement type, value type, value).
 */
namespace LanBeacon
{
constexpr int32 MaxPacketSize = 1200;
constexpr int32 MaxSettings = 32;
constexpr int32 MaxKeyBytes = 64;
constexpr int32 MaxStringBytes = 256;
constexpr int32 MaxConnections = 1024;
constexpr uint8 Version = 1;
constexpr int32 HeaderSize = 18;
// The beacon lives on this machine's loopback only.
constexpr uint32 LoopbackIp = 0x7f000001u;

enum class EPacketKind : uint8
{
	Query = 1,
	Answer = 2,
};

// Why a datagram was dropped; Ok when it was taken.
enum class EPacketError : uint8
{
	Ok,
	TooLong,
	Truncated,
	BadMagic,
	BadVersion,
	BadKind,
	WrongGameId,
	UnknownNonce,
	TooManySettings,
	BadKey,
	StringTooLong,
	BadString,
	BadPort,
	BadSlots,
	BadValue,
	TrailingBytes,
	RateLimited,
	Busy,
	Count,
};

ONLINESUBSYSTEM_API const TCHAR* LexToString(EPacketError Error);

struct FPacketHeader
{
	EPacketKind Kind = EPacketKind::Query;
	uint32 GameId = 0;
	uint64 Nonce = 0;
};

// A host's session as it travels.
struct FSessionAnswer
{
	FString OwnerId;
	FString OwnerName;
	FString SessionId;
	int32 GamePort = 0;
	int32 NumOpenPublicConnections = 0;
	int32 NumOpenPrivateConnections = 0;
	// Only the counts and flags travel, plus the settings of advertisement type 1 or 2.
	FOnlineSessionSettings Settings;
};

// "a.b.c.d" of an address in host byte order.
ONLINESUBSYSTEM_API FString IpToString(uint32 Ip);

ONLINESUBSYSTEM_API void WriteQuery(uint32 GameId, uint64 Nonce, TArray<uint8>& Out);
// False (Out emptied) when the answer would pass a bound: too many advertised settings, a key
// or a string too long, or the whole over MaxPacketSize.
ONLINESUBSYSTEM_API bool WriteAnswer(uint32 GameId, uint64 Nonce, const FSessionAnswer& Answer, TArray<uint8>& Out);
// Writes the nonce into a written packet (hosts keep their answer and only change that).
ONLINESUBSYSTEM_API void PatchNonce(TArray<uint8>& Packet, uint64 Nonce);

// The header of any datagram: size, magic, version, kind and game id checked; no allocation.
ONLINESUBSYSTEM_API EPacketError ReadHeader(const uint8* Data, int32 Size, uint32 ExpectedGameId, FPacketHeader& OutHeader);
// A whole answer, after its header was read.
ONLINESUBSYSTEM_API EPacketError ReadAnswer(const uint8* Data, int32 Size, FSessionAnswer& OutAnswer);
}
