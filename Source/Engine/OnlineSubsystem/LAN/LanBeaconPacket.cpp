/*
 * Turns sessions into beacon datagrams and back. Writing goes from WriteHeader to the answer's
 * fixed fields and then its settings, and the packet is judged as a whole at the end. Reading
 * takes two calls: ReadHeader settles whether a datagram belongs to this game, then ReadAnswer
 * takes up the bytes after the header and stops at the first error. Writer and reader must keep
 * the same field order and bounds, as the format carries no field tags.
 */
#include "LAN/LanBeaconPacket.h"

#include "LAN/LanPacketIO.h"

#include <bit>

namespace LanBeacon
{
namespace
{
constexpr uint8 Magic[4] = {'Q', 'L', 'N', 'B'};

// These bit positions are part of the wire format, so moving one changes what a reader with the
// same Version understands. FlagsOf and SetFlags must be changed together; bit 7 is unused and
// ignored on reading.
enum ESessionFlag : uint8
{
	Advertise = 1 << 0,
	JoinInProgress = 1 << 1,
	LANMatch = 1 << 2,
	Invites = 1 << 3,
	Presence = 1 << 4,
	JoinViaPresence = 1 << 5,
	Lobbies = 1 << 6,
};

// Writes 4 + 1 + 1 + 4 + 8 = 18 bytes, which is HeaderSize. The nonce therefore starts at byte 10,
// where PatchNonce overwrites it; a field added before it moves that offset.
void WriteHeader(FPacketWriter& Writer, EPacketKind Kind, uint32 GameId, uint64 Nonce)
{
	for (uint8 Byte : Magic)
	{
		Writer.U8(Byte);
	}
	Writer.U8(Version);
	Writer.U8(static_cast<uint8>(Kind));
	Writer.U32(GameId);
	Writer.U64(Nonce);
}

uint8 FlagsOf(const FOnlineSessionSettings& Settings)
{
	return (Settings.bShouldAdvertise ? Advertise : 0) | (Settings.bAllowJoinInProgress ? JoinInProgress : 0) | (Settings.bIsLANMatch ? LANMatch : 0)
		| (Settings.bAllowInvites ? Invites : 0) | (Settings.bUsesPresence ? Presence : 0) | (Settings.bAllowJoinViaPresence ? JoinViaPresence : 0)
		| (Settings.bUseLobbiesIfAvailable ? Lobbies : 0);
}

void SetFlags(uint8 Flags, FOnlineSessionSettings& Settings)
{
	Settings.bShouldAdvertise = (Flags & Advertise) != 0;
	Settings.bAllowJoinInProgress = (Flags & JoinInProgress) != 0;
	Settings.bIsLANMatch = (Flags & LANMatch) != 0;
	Settings.bAllowInvites = (Flags & Invites) != 0;
	Settings.bUsesPresence = (Flags & Presence) != 0;
	Settings.bAllowJoinViaPresence = (Flags & JoinViaPresence) != 0;
	Settings.bUseLobbiesIfAvailable = (Flags & Lobbies) != 0;
}

// The type byte goes out before the type is known to be supported, so a false return can leave a
// partial value in the packet. WriteAnswer then empties the whole packet.
bool WriteValue(FPacketWriter& Writer, const FVariantData& Data)
{
	Writer.U8(static_cast<uint8>(Data.GetType()));
	int32 AsInt = 0;
	int64 AsInt64 = 0;
	float AsFloat = 0.f;
	double AsDouble = 0.0;
	bool AsBool = false;
	FString AsString;
	switch (Data.GetType())
	{
	case EOnlineKeyValuePairDataType::Int32: Data.GetValue(AsInt); Writer.U32(static_cast<uint32>(AsInt)); return true;
	case EOnlineKeyValuePairDataType::Int64: Data.GetValue(AsInt64); Writer.U64(static_cast<uint64>(AsInt64)); return true;
	// The float's bits travel as an integer, so they get the same byte order as the other fields
	// and come back exactly.
	case EOnlineKeyValuePairDataType::Float: Data.GetValue(AsFloat); Writer.U32(std::bit_cast<uint32>(AsFloat)); return true;
	case EOnlineKeyValuePairDataType::Double: Data.GetValue(AsDouble); Writer.U64(std::bit_cast<uint64>(AsDouble)); return true;
	case EOnlineKeyValuePairDataType::Bool: Data.GetValue(AsBool); Writer.U8(AsBool ? 1 : 0); return true;
	case EOnlineKeyValuePairDataType::String: Data.GetValue(AsString); return Writer.Str(AsString, MaxStringBytes, false);
	default: return false;
	}
}

// Out is set only when Ok is returned. The type byte decides how many bytes follow, so an unknown
// type cannot be skipped and ends the reading.
EPacketError ReadValue(FPacketReader& Reader, FVariantData& Out)
{
	uint8 Type = 0;
	uint8 AsByte = 0;
	uint32 AsU32 = 0;
	uint64 AsU64 = 0;
	FString AsString;
	if (!Reader.U8(Type))
	{
		return EPacketError::Truncated;
	}
	switch (Type)
	{
	case EOnlineKeyValuePairDataType::Int32:
		if (!Reader.U32(AsU32)) return EPacketError::Truncated;
		Out.SetValue(static_cast<int32>(AsU32));
		return EPacketError::Ok;
	case EOnlineKeyValuePairDataType::Int64:
		if (!Reader.U64(AsU64)) return EPacketError::Truncated;
		Out.SetValue(static_cast<int64>(AsU64));
		return EPacketError::Ok;
	case EOnlineKeyValuePairDataType::Float:
		if (!Reader.U32(AsU32)) return EPacketError::Truncated;
		Out.SetValue(std::bit_cast<float>(AsU32));
		return EPacketError::Ok;
	case EOnlineKeyValuePairDataType::Double:
		if (!Reader.U64(AsU64)) return EPacketError::Truncated;
		Out.SetValue(std::bit_cast<double>(AsU64));
		return EPacketError::Ok;
	case EOnlineKeyValuePairDataType::Bool:
		if (!Reader.U8(AsByte)) return EPacketError::Truncated;
		// Only 0 and 1 are taken, so a bool has a single form on the wire.
		if (AsByte > 1) return EPacketError::BadValue;
		Out.SetValue(AsByte == 1);
		return EPacketError::Ok;
	case EOnlineKeyValuePairDataType::String:
	{
		const EPacketError Error = Reader.Str(AsString, MaxStringBytes, false);
		if (Error == EPacketError::Ok)
		{
			Out.SetValue(AsString);
		}
		return Error;
	}
	default: return EPacketError::BadValue;
	}
}

// Keys are printable ASCII: they become names.
bool IsValidKey(const FString& Key)
{
	if (Key.IsEmpty())
	{
		return false;
	}
	for (int32 Index = 0; Index < Key.Len(); ++Index)
	{
		const uint8 Char = static_cast<uint8>(Key[Index]);
		// Space (0x20) and DEL (0x7f) fall just outside the accepted range.
		if (Char < 0x21 || Char > 0x7e)
		{
			return false;
		}
	}
	return true;
}

EPacketError ReadSetting(FPacketReader& Reader, FOnlineSessionSettings& Out)
{
	FString Key;
	EPacketError Error = Reader.Str(Key, MaxKeyBytes, true);
	if (Error != EPacketError::Ok)
	{
		// An overlong key or one holding a NUL is reported as a key fault, while Truncated passes
		// through unchanged.
		return Error == EPacketError::StringTooLong || Error == EPacketError::BadString ? EPacketError::BadKey : Error;
	}
	if (!IsValidKey(Key))
	{
		return EPacketError::BadKey;
	}
	uint8 Advertisement = 0;
	if (!Reader.U8(Advertisement))
	{
		return EPacketError::Truncated;
	}
	// WriteAnswer sends no setting below ViaOnlineService, so a lower type is refused here. The
	// check also makes the enum cast further down valid.
	if (Advertisement < EOnlineDataAdvertisementType::ViaOnlineService || Advertisement > EOnlineDataAdvertisementType::ViaOnlineServiceAndPing)
	{
		return EPacketError::BadValue;
	}
	FVariantData Value;
	Error = ReadValue(Reader, Value);
	if (Error == EPacketError::Ok)
	{
		Out.Settings.Add(FName(*Key), FOnlineSessionSetting(Value, static_cast<EOnlineDataAdvertisementType::Type>(Advertisement)));
	}
	return Error;
}
}

const TCHAR* LexToString(EPacketError Error)
{
	static const TCHAR* const Names[] = {TEXT("ok"), TEXT("too long"), TEXT("truncated"), TEXT("wrong magic"), TEXT("wrong version"),
		TEXT("wrong kind"), TEXT("wrong game id"), TEXT("unknown nonce"), TEXT("too many settings"), TEXT("bad key"), TEXT("string too long"),
		TEXT("bad string"), TEXT("bad port"), TEXT("bad slots"), TEXT("bad value"), TEXT("trailing bytes"), TEXT("rate limited"),
		TEXT("too many answers waiting")};
	// This catches a missing or extra name but not a wrong order: the names must follow the order
	// of EPacketError.
	static_assert(UE_ARRAY_COUNT(Names) == static_cast<size_t>(EPacketError::Count), "one name per error");
	const int32 Index = static_cast<int32>(Error);
	return Index >= 0 && Index < static_cast<int32>(EPacketError::Count) ? Names[Index] : TEXT("unknown");
}

FString IpToString(uint32 Ip)
{
	return FString::Printf(TEXT("%u.%u.%u.%u"), (Ip >> 24) & 0xff, (Ip >> 16) & 0xff, (Ip >> 8) & 0xff, Ip & 0xff);
}

void WriteQuery(uint32 GameId, uint64 Nonce, TArray<uint8>& Out)
{
	Out.Reset();
	FPacketWriter Writer(Out);
	WriteHeader(Writer, EPacketKind::Query, GameId, Nonce);
}

// Fields are written first and judged afterwards. U16 keeps only the low 16 bits, so a GamePort of
// 70000 goes in as 4464, but the range check at the end looks at the original value and discards
// the packet. Once bOk is false no further setting is written.
bool WriteAnswer(uint32 GameId, uint64 Nonce, const FSessionAnswer& Answer, TArray<uint8>& Out)
{
	Out.Reset();
	FPacketWriter Writer(Out);
	WriteHeader(Writer, EPacketKind::Answer, GameId, Nonce);
	const FOnlineSessionSettings& Settings = Answer.Settings;
	bool bOk = Writer.Str(Answer.OwnerId, MaxStringBytes, false) && Writer.Str(Answer.OwnerName, MaxStringBytes, false)
		&& Writer.Str(Answer.SessionId, MaxStringBytes, false);
	Writer.U16(static_cast<uint32>(Answer.GamePort));
	Writer.U16(static_cast<uint32>(Settings.NumPublicConnections));
	Writer.U16(static_cast<uint32>(Settings.NumPrivateConnections));
	Writer.U16(static_cast<uint32>(Answer.NumOpenPublicConnections));
	Writer.U16(static_cast<uint32>(Answer.NumOpenPrivateConnections));
	Writer.U8(FlagsOf(Settings));
	int32 Advertised = 0;
	// The count byte precedes the settings, so they are counted in a pass of their own. Both loops
	// must use the same advertisement test, or the reader would expect a different number of
	// settings.
	for (const auto& Pair : Settings.Settings)
	{
		Advertised += Pair.Value.AdvertisementType >= EOnlineDataAdvertisementType::ViaOnlineService ? 1 : 0;
	}
	bOk = bOk && Advertised <= MaxSettings;
	Writer.U8(static_cast<uint8>(FMath::Min(Advertised, MaxSettings)));
	for (const auto& Pair : Settings.Settings)
	{
		if (bOk && Pair.Value.AdvertisementType >= EOnlineDataAdvertisementType::ViaOnlineService)
		{
			bOk = Writer.Str(Pair.Key.ToString(), MaxKeyBytes, true);
			Writer.U8(static_cast<uint8>(Pair.Value.AdvertisementType));
			bOk = bOk && WriteValue(Writer, Pair.Value.Data);
		}
	}
	const bool bSlotsOk = Answer.GamePort >= 1 && Answer.GamePort <= 65535 && Settings.NumPublicConnections >= 0
		&& Settings.NumPublicConnections <= MaxConnections && Settings.NumPrivateConnections >= 0 && Settings.NumPrivateConnections <= MaxConnections
		&& Answer.NumOpenPublicConnections >= 0 && Answer.NumOpenPublicConnections <= Settings.NumPublicConnections
		&& Answer.NumOpenPrivateConnections >= 0 && Answer.NumOpenPrivateConnections <= Settings.NumPrivateConnections;
	if (!bOk || !bSlotsOk || Out.Num() > MaxPacketSize)
	{
		Out.Reset();
		return false;
	}
	return true;
}

void PatchNonce(TArray<uint8>& Packet, uint64 Nonce)
{
	if (Packet.Num() >= HeaderSize)
	{
		for (int32 Index = 0; Index < 8; ++Index)
		{
			// Big-endian, as WriteHeader wrote it: byte 10 takes the nonce shifted by 56, byte 17
			// its lowest 8 bits.
			Packet[10 + Index] = static_cast<uint8>(Nonce >> ((7 - Index) * 8));
		}
	}
}

// The size checks come first because the later ones index Data directly. OutHeader is filled only
// once the game id matches, though it is also filled when a query is refused for trailing bytes.
EPacketError ReadHeader(const uint8* Data, int32 Size, uint32 ExpectedGameId, FPacketHeader& OutHeader)
{
	if (Size > MaxPacketSize)
	{
		return EPacketError::TooLong;
	}
	if (Size < HeaderSize)
	{
		return EPacketError::Truncated;
	}
	if (Data[0] != Magic[0] || Data[1] != Magic[1] || Data[2] != Magic[2] || Data[3] != Magic[3])
	{
		return EPacketError::BadMagic;
	}
	if (Data[4] != Version)
	{
		return EPacketError::BadVersion;
	}
	if (Data[5] != static_cast<uint8>(EPacketKind::Query) && Data[5] != static_cast<uint8>(EPacketKind::Answer))
	{
		return EPacketError::BadKind;
	}
	// Starts at byte 6, after magic, version and kind. The results of the two reads need no check,
	// since Size is at least 18 and they end exactly there.
	FPacketReader Reader(Data, Size, 6);
	uint32 GameId = 0;
	uint64 Nonce = 0;
	Reader.U32(GameId);
	Reader.U64(Nonce);
	if (GameId != ExpectedGameId)
	{
		return EPacketError::WrongGameId;
	}
	OutHeader.Kind = static_cast<EPacketKind>(Data[5]);
	OutHeader.GameId = GameId;
	OutHeader.Nonce = Nonce;
	// A query is a bare header. An answer's length is left to ReadAnswer, which knows where its
	// last field ends.
	if (OutHeader.Kind == EPacketKind::Query && Size != HeaderSize)
	{
		return EPacketError::TrailingBytes;
	}
	return EPacketError::Ok;
}

// Expects a datagram whose header ReadHeader accepted, as it skips those bytes unchecked.
// OutAnswer is filled while reading, so after an error it holds a partial session and must not be
// used.
EPacketError ReadAnswer(const uint8* Data, int32 Size, FSessionAnswer& OutAnswer)
{
	if (Size > MaxPacketSize)
	{
		return EPacketError::TooLong;
	}
	FPacketReader Reader(Data, Size, HeaderSize);
	for (FString* Field : {&OutAnswer.OwnerId, &OutAnswer.OwnerName, &OutAnswer.SessionId})
	{
		const EPacketError Error = Reader.Str(*Field, MaxStringBytes, false);
		if (Error != EPacketError::Ok)
		{
			return Error;
		}
	}
	// Both ids are required; an empty owner name is accepted.
	if (OutAnswer.OwnerId.IsEmpty() || OutAnswer.SessionId.IsEmpty())
	{
		return EPacketError::BadString;
	}
	FOnlineSessionSettings& Settings = OutAnswer.Settings;
	uint8 Flags = 0;
	uint8 Count = 0;
	if (!Reader.U16(OutAnswer.GamePort) || !Reader.U16(Settings.NumPublicConnections) || !Reader.U16(Settings.NumPrivateConnections)
		|| !Reader.U16(OutAnswer.NumOpenPublicConnections) || !Reader.U16(OutAnswer.NumOpenPrivateConnections) || !Reader.U8(Flags) || !Reader.U8(Count))
	{
		return EPacketError::Truncated;
	}
	// A 16-bit field cannot exceed 65535 or be negative, so zero is the only port to refuse. The
	// slot counts below need no lower bound for the same reason.
	if (OutAnswer.GamePort < 1)
	{
		return EPacketError::BadPort;
	}
	if (Settings.NumPublicConnections > MaxConnections || Settings.NumPrivateConnections > MaxConnections
		|| OutAnswer.NumOpenPublicConnections > Settings.NumPublicConnections || OutAnswer.NumOpenPrivateConnections > Settings.NumPrivateConnections)
	{
		return EPacketError::BadSlots;
	}
	// Checked before the loop, so a forged count byte of 255 adds no settings.
	if (Count > MaxSettings)
	{
		return EPacketError::TooManySettings;
	}
	SetFlags(Flags, Settings);
	for (int32 Index = 0; Index < Count; ++Index)
	{
		const EPacketError Error = ReadSetting(Reader, Settings);
		if (Error != EPacketError::Ok)
		{
			return Error;
		}
	}
	// The settings must end exactly at the datagram's end; leftover bytes fail the whole answer.
	return Reader.AtEnd() ? EPacketError::Ok : EPacketError::TrailingBytes;
}
}
