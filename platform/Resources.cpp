// The program's resources, kept by name for the layer to look up.
#include "platform/Resources.h"

#include <map>

namespace {

// Resource names compare without regard to ASCII case, as the classic ones do;
// other bytes (UTF-8 included) must match exactly.
struct NameLess {
    static char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    bool operator()(const std::string& a, const std::string& b) const
    {
        std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char x = static_cast<unsigned char>(fold(a[i]));
            unsigned char y = static_cast<unsigned char>(fold(b[i]));
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

template <typename T>
using Store = std::map<std::string, T, NameLess>;

enum class Kind {
    Menu,
    Dialog,
    Bitmap,
    Icon,
    IconSizes,
    Accelerator,
    Help
};

// One store per kind: a bitmap and an icon may share a name.
template <Kind kind, typename T>
Store<T>& registered()
{
    static Store<T> resources;
    return resources;
}

// A second registration under the same name replaces the first in place, so
// pointers handed out earlier stay valid and see the new resource.
template <Kind kind, typename T>
void store(const std::string& name, T resource)
{
    registered<kind, T>()[name] = std::move(resource);
}

template <Kind kind, typename T>
const T* find(const std::string& name)
{
    const Store<T>& resources = registered<kind, T>();
    auto it = resources.find(name);
    return it == resources.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterMenuResource(const std::string& name, MenuTemplate menu)
{
    store<Kind::Menu>(name, std::move(menu));
}

void RegisterDialogResource(const std::string& name, DialogTemplate dialog)
{
    store<Kind::Dialog>(name, std::move(dialog));
}

void RegisterBitmapResource(const std::string& name, ImageResource image)
{
    store<Kind::Bitmap>(name, std::move(image));
}

void RegisterIconResource(const std::string& name, ImageResource image)
{
    store<Kind::Icon>(name, std::move(image));
    registered<Kind::IconSizes, std::vector<ImageResource>>().erase(name);
}

void RegisterIconResource(const std::string& name, std::vector<ImageResource> sizes)
{
    if (sizes.empty())
        return;
    store<Kind::Icon>(name, sizes.front());
    store<Kind::IconSizes>(name, std::move(sizes));
}

void RegisterAcceleratorResource(const std::string& name, AcceleratorTable table)
{
    store<Kind::Accelerator>(name, std::move(table));
}

void RegisterHelpResource(const std::string& name, HelpTemplate help)
{
    store<Kind::Help>(name, std::move(help));
}

const MenuTemplate* FindMenuResource(const std::string& name)
{
    return find<Kind::Menu, MenuTemplate>(name);
}

const DialogTemplate* FindDialogResource(const std::string& name)
{
    return find<Kind::Dialog, DialogTemplate>(name);
}

const ImageResource* FindBitmapResource(const std::string& name)
{
    return find<Kind::Bitmap, ImageResource>(name);
}

const ImageResource* FindIconResource(const std::string& name)
{
    return find<Kind::Icon, ImageResource>(name);
}

const std::vector<ImageResource>* FindIconSizes(const std::string& name)
{
    return find<Kind::IconSizes, std::vector<ImageResource>>(name);
}

const AcceleratorTable* FindAcceleratorResource(const std::string& name)
{
    return find<Kind::Accelerator, AcceleratorTable>(name);
}

const HelpTemplate* FindHelpResource(const std::string& name)
{
    return find<Kind::Help, HelpTemplate>(name);
}

// −1 marks a label without identifier, so it names no item.
const DialogItemTemplate* FindDialogItem(const DialogTemplate& dialog, int id)
{
    if (id == -1)
        return nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}
