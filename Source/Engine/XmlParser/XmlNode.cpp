/*
 * Frees a node's subtree by recursion and finds children and attributes by linear scan, the first
 * match winning.
 */
#include "XmlNode.h"

FXmlNode::~FXmlNode()
{
	// NextNode is not deleted here, as the parent's Children holds that sibling too.
	for (FXmlNode* Child : Children)
	{
		delete Child;
	}
}

const FXmlNode* FXmlNode::FindChildNode(const FString& InTag) const
{
	for (const FXmlNode* Child : Children)
	{
		if (Child->GetTag() == InTag)
		{
			return Child;
		}
	}
	return nullptr;
}

FString FXmlNode::GetAttribute(const FString& InTag) const
{
	for (const FXmlAttribute& Attribute : Attributes)
	{
		if (Attribute.GetTag() == InTag)
		{
			return Attribute.GetValue();
		}
	}
	return FString();
}
