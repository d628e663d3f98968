/*
 * Packs a reply's corpse id, type and slot into one number and reads them back; unpacking leaves
 * the other fields untouched.
 */
#include "Game/Social/SocialCorpseReplyData.h"

int64 FSocialCorpseReplyData::ToPackedValue() const
{
	const uint64 High = static_cast<uint64>(static_cast<int64>(CorpseID)) << 32;
	const uint64 Type = static_cast<uint64>(static_cast<uint8>(ReplyType)) << 16;
	return static_cast<int64>(High | Type | static_cast<uint64>(Slot));
}

void FSocialCorpseReplyData::FromPackedValue(int64 Packed)
{
	CorpseID = static_cast<int32>(Packed >> 32);
	ReplyType = static_cast<ECorpseReplyType>(static_cast<uint8>(Packed >> 16));
	Slot = static_cast<uint8>(Packed);
}

bool FSocialCorpseReplyData::operator==(const FSocialCorpseReplyData& Other) const
{
	// HasBeenActedOn counts, so a copy constructed from a reply already acted on compares unequal
	// to its source.
	return CorpseID == Other.CorpseID && ReplyType == Other.ReplyType && Slot == Other.Slot && LastModifiedTime == Other.LastModifiedTime
		&& LastModifiedAccountId == Other.LastModifiedAccountId && HasBeenActedOn == Other.HasBeenActedOn;
}
