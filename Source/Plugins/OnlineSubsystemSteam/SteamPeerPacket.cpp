#include "SteamPeerPacket.h"

#include "LAN/LanPacketIO.h"

#include <cstring>

namespace SteamPeer
{
namespace
{
using LanBeacon::EPacketError;
using LanBeacon::FPacketReader;
using LanBeacon::FPacketWriter;

constexpr uint8 Magic[4] = {'Q', 'L', 'S', 'P'};

void WriteHeader(FPacketWriter& Writer, EKind Kind, uint64 SenderId)
{
	for (uint8 Byte : Magic)
	{
		Writer.U8(Byte);
	}
	Writer.U8(Version);
	Writer.U8(static_cast<uint8>(Kind));
	Writer.U64(SenderId);
}

bool WriteText(FPacketWriter& Writer, const FString& Text, int32 MaxBytes)
{
	return IsPrintable(Text) && Writer.Str(Text, MaxBytes, false);
}

EError ReadText(FPacketReader& Reader, FString& Out, int32 MaxBytes, EError TooLong)
{
	switch (Reader.Str(Out, MaxBytes, false))
	{
	case EPacketError::Ok:
		return IsPrintable(Out) ? EError::Ok : EError::BadString;
	case EPacketError::StringTooLong:
		return TooLong;
	case EPacketError::Truncated:
		return EError::Truncated;
	default:
		return EError::BadString;
	}
}
}

const TCHAR* LexToString(EError Error)
{
	static const TCHAR* const Names[] = {TEXT("ok"), TEXT("too long"), TEXT("truncated"), TEXT("bad magic"), TEXT("bad version"), TEXT("bad kind"),
		TEXT("bad string"), TEXT("persona too long"), TEXT("status too long"), TEXT("too many presence keys"), TEXT("bad value"), TEXT("bad port"), TEXT("trailing bytes"),
		TEXT("not a friend"), TEXT("rate limited"), TEXT("wrong sender")};
	static_assert(UE_ARRAY_COUNT(Names) == static_cast<int32>(EError::Count));
	return Names[FMath::Min(static_cast<int32>(Error), static_cast<int32>(EError::Count) - 1)];
}

bool IsPrintable(const FString& Text)
{
	for (TCHAR Char : Text)
	{
		if (Char < 0x20 || Char > 0x7E)
		{
			return false;
		}
	}
	return true;
}

bool WritePresence(const FPresence& Presence, TArray<uint8>& Out)
{
	Out.Reset();
	FPacketWriter Writer(Out);
	WriteHeader(Writer, EKind::Presence, Presence.SteamId);
	bool bOk = WriteText(Writer, Presence.Persona, MaxPersonaBytes);
	Writer.U32(Presence.AppId);
	Writer.U8(Presence.State);
	bOk = bOk && WriteText(Writer, Presence.Status, MaxStatusBytes) && Presence.RichPresence.Num() <= MaxPresenceKeys;
	Writer.U8(static_cast<uint8>(FMath::Min(Presence.RichPresence.Num(), 255)));
	for (const TPair<FString, FString>& Pair : Presence.RichPresence)
	{
		bOk = bOk && WriteText(Writer, Pair.Key, MaxKeyBytes) && WriteText(Writer, Pair.Value, MaxValueBytes);
	}
	if (!bOk || Out.Num() > MaxPacketSize)
	{
		Out.Reset();
		return false;
	}
	return true;
}

bool WriteInvite(const FSessionInvite& Invite, TArray<uint8>& Out)
{
	Out.Reset();
	FPacketWriter Writer(Out);
	WriteHeader(Writer, Invite.Kind == EKind::SessionJoined ? EKind::SessionJoined : EKind::SessionInvite, Invite.FromId);
	Writer.U64(Invite.ToId);
	const bool bOk = WriteText(Writer, Invite.SessionId, MaxSessionIdBytes) && Invite.GamePort > 0 && Invite.GamePort <= 65535;
	Writer.U16(static_cast<uint32>(Invite.GamePort));
	if (!bOk)
	{
		Out.Reset();
	}
	return bOk;
}

EError ReadHeader(const uint8* Data, int32 Size, EKind& OutKind, uint64& OutSenderId)
{
	if (Size > MaxPacketSize)
	{
		return EError::TooLong;
	}
	if (Data == nullptr || Size < HeaderSize)
	{
		return EError::Truncated;
	}
	if (std::memcmp(Data, Magic, sizeof(Magic)) != 0)
	{
		return EError::BadMagic;
	}
	if (Data[4] != Version)
	{
		return EError::BadVersion;
	}
	if (Data[5] < static_cast<uint8>(EKind::Presence) || Data[5] > static_cast<uint8>(EKind::PartyData))
	{
		return EError::BadKind;
	}
	OutKind = static_cast<EKind>(Data[5]);
	FPacketReader Reader(Data, Size, 6);
	Reader.U64(OutSenderId);
	return EError::Ok;
}

EError ReadPresence(const uint8* Data, int32 Size, FPresence& Out)
{
	EKind Kind = EKind::Presence;
	EError Error = ReadHeader(Data, Size, Kind, Out.SteamId);
	if (Error != EError::Ok || Kind != EKind::Presence)
	{
		return Error != EError::Ok ? Error : EError::BadKind;
	}
	FPacketReader Reader(Data, Size, HeaderSize);
	if ((Error = ReadText(Reader, Out.Persona, MaxPersonaBytes, EError::PersonaTooLong)) != EError::Ok)
	{
		return Error;
	}
	uint8 Count = 0;
	if (!Reader.U32(Out.AppId) || !Reader.U8(Out.State))
	{
		return EError::Truncated;
	}
	if ((Error = ReadText(Reader, Out.Status, MaxStatusBytes, EError::StatusTooLong)) != EError::Ok)
	{
		return Error;
	}
	if (!Reader.U8(Count))
	{
		return EError::Truncated;
	}
	if (Count > MaxPresenceKeys)
	{
		return EError::TooManyKeys;
	}
	Out.RichPresence.Reset();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		TPair<FString, FString>& Pair = Out.RichPresence.AddDefaulted_GetRef();
		if ((Error = ReadText(Reader, Pair.Key, MaxKeyBytes, EError::BadString)) != EError::Ok
			|| (Error = ReadText(Reader, Pair.Value, MaxValueBytes, EError::BadString)) != EError::Ok)
		{
			return Error;
		}
	}
	return Reader.AtEnd() ? EError::Ok : EError::TrailingBytes;
}

EError ReadInvite(const uint8* Data, int32 Size, FSessionInvite& Out)
{
	EKind Kind = EKind::Presence;
	EError Error = ReadHeader(Data, Size, Kind, Out.FromId);
	if (Error != EError::Ok || (Kind != EKind::SessionInvite && Kind != EKind::SessionJoined))
	{
		return Error != EError::Ok ? Error : EError::BadKind;
	}
	Out.Kind = Kind;
	FPacketReader Reader(Data, Size, HeaderSize);
	if (!Reader.U64(Out.ToId))
	{
		return EError::Truncated;
	}
	if ((Error = ReadText(Reader, Out.SessionId, MaxSessionIdBytes, EError::BadString)) != EError::Ok)
	{
		return Error;
	}
	if (!Reader.U16(Out.GamePort))
	{
		return EError::Truncated;
	}
	if (Out.GamePort <= 0)
	{
		return EError::BadPort;
	}
	return Reader.AtEnd() ? EError::Ok : EError::TrailingBytes;
}

bool WritePartyMessage(const FPartyMessage& Message, TArray<uint8>& Out)
{
	Out.Reset();
	FPacketWriter Writer(Out);
	WriteHeader(Writer, IsPartyKind(Message.Kind) ? Message.Kind : EKind::PartyData, Message.FromId);
	Writer.U64(Message.ToId);
	Writer.U64(Message.HostId);
	bool bOk = WriteText(Writer, Message.PartyId, MaxSessionIdBytes) && Message.Values.Num() <= MaxPartyValues;
	Writer.U8(static_cast<uint8>(FMath::Min(Message.Values.Num(), 255)));
	for (const FPartyValue& Value : Message.Values)
	{
		bOk = bOk && WriteText(Writer, Value.Key, MaxKeyBytes) && Value.Type >= 1 && Value.Type <= 6;
		Writer.U8(Value.Type);
		bOk = bOk && WriteText(Writer, Value.Text, MaxValueBytes);
	}
	if (!bOk || Out.Num() > MaxPacketSize)
	{
		Out.Reset();
		return false;
	}
	return true;
}

EError ReadPartyMessage(const uint8* Data, int32 Size, FPartyMessage& Out)
{
	EKind Kind = EKind::Presence;
	EError Error = ReadHeader(Data, Size, Kind, Out.FromId);
	if (Error != EError::Ok || !IsPartyKind(Kind))
	{
		return Error != EError::Ok ? Error : EError::BadKind;
	}
	Out.Kind = Kind;
	FPacketReader Reader(Data, Size, HeaderSize);
	uint8 Count = 0;
	if (!Reader.U64(Out.ToId) || !Reader.U64(Out.HostId))
	{
		return EError::Truncated;
	}
	if ((Error = ReadText(Reader, Out.PartyId, MaxSessionIdBytes, EError::BadString)) != EError::Ok)
	{
		return Error;
	}
	if (!Reader.U8(Count))
	{
		return EError::Truncated;
	}
	if (Count > MaxPartyValues)
	{
		return EError::TooManyKeys;
	}
	Out.Values.Reset();
	for (int32 Index = 0; Index < Count; ++Index)
	{
		FPartyValue& Value = Out.Values.AddDefaulted_GetRef();
		if ((Error = ReadText(Reader, Value.Key, MaxKeyBytes, EError::BadString)) != EError::Ok)
		{
			return Error;
		}
		if (!Reader.U8(Value.Type))
		{
			return EError::Truncated;
		}
		if (Value.Type < 1 || Value.Type > 6)
		{
			return EError::BadValue;
		}
		if ((Error = ReadText(Reader, Value.Text, MaxValueBytes, EError::BadString)) != EError::Ok)
		{
			return Error;
		}
	}
	return Reader.AtEnd() ? EError::Ok : EError::TrailingBytes;
}
}
