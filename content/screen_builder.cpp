#include "content/screen_builder.h"

#include <cmath>

#include "content/screen_loader.h"
#include "content/ui_content.h"
#include "engine/core/assert.h"
#include "engine/core/template.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace content {
namespace {

namespace ui = engine::ui;

std::string ElementName(const std::string& name, int element) {
    std::string made = name;
    made.replace(made.find("{i}"), 3, std::to_string(element));
    return made;
}

// Element i of `count` of a repeated node: its rectangle.
RectLook Placed(const RectLook& rect, const RepeatLook& repeat, int element, int count) {
    RectLook placed = rect;
    const auto i = static_cast<float>(element);
    const auto n = static_cast<float>(count);
    if (repeat.cells) {
        const int a = repeat.axis;
        const float cell = std::abs(repeat.to - repeat.from) / n;
        const float low =
            repeat.from <= repeat.to ? repeat.from + cell * i : repeat.from - cell * (i + 1.0f);
        placed.anchorMin[a] = low + cell * rect.anchorMin[a];
        placed.anchorMax[a] = low + cell * rect.anchorMax[a];
        return placed;
    }
    glm::vec2 step = repeat.step;
    const float length = glm::length(step);
    if (repeat.span > 0.0f && length * n > repeat.span) {
        step *= repeat.span / (length * n);
    }
    const float shift = repeat.align == RepeatLook::Align::First   ? 0.0f
                        : repeat.align == RepeatLook::Align::Cells ? 0.5f
                                                                   : 0.5f - n * 0.5f;
    placed.offset = rect.offset + step * (i + shift);
    if (repeat.keepGap) {
        placed.size -= glm::abs(repeat.step) - glm::abs(step);
    }
    return placed;
}

class Builder {
public:
    Builder(const ScreenFile& file, const ScreenCounts& counts,
            std::map<std::string, std::vector<engine::GameObject*>, std::less<>>& elements,
            std::vector<std::pair<std::string, engine::Ref<ui::Button>>>& actions)
        : m_file(file), m_counts(counts), m_elements(elements), m_actions(actions) {}

    engine::GameObject& Root(const ScreenPlace& place) {
        const ScreenNode& root = m_file.root;
        engine::GameObject& object = place.parent != nullptr ? Child(root.name, *place.parent)
                                     : place.asTemplate      ? engine::Templates::Create(root.name)
                                                        : engine::GameObject::Create(root.name);
        Make(root, root.rect, object);
        return object;
    }

private:
    static engine::GameObject& Child(const std::string& name, engine::Transform& parent) {
        if (parent.gameObject().isTemplate()) {
            return engine::Templates::Create(name, parent);
        }
        engine::GameObject& object = engine::GameObject::Create(name);
        object.transform().SetParent(&parent, false);
        return object;
    }

    int CountOf(const RepeatLook& repeat) const {
        if (repeat.countName.empty()) {
            return repeat.count;
        }
        const auto found = m_counts.find(repeat.countName);
        KESTROVA_ASSERT(found != m_counts.end(), "a screen built without a count it repeats by");
        return found->second;
    }

    void Children(const ScreenNode& node, engine::GameObject& object) {
        for (const ScreenNode& child : node.children) {
            if (!child.repeat) {
                Make(child, child.rect, Child(child.name, object.transform()));
                continue;
            }
            const int count = CountOf(*child.repeat);
            auto& made = m_elements[child.name];
            for (int i = 0; i < count; ++i) {
                engine::GameObject& element = Child(ElementName(child.name, i), object.transform());
                Make(child, Placed(child.rect, *child.repeat, i, count), element);
                made.push_back(&element);
            }
        }
    }

    void Make(const ScreenNode& node, const RectLook& rect, engine::GameObject& object) {
        ui::RectTransform& placed = ui::RequireRect(object);
        placed.SetAnchors(rect.anchorMin, rect.anchorMax);
        placed.SetPivot(rect.pivot);
        placed.SetSizeDelta(rect.size);
        placed.SetAnchoredPosition(rect.offset);
        if (rect.scale != 1.0f) {
            object.transform().SetLocalScale(glm::vec3(rect.scale));
        }
        if (node.canvas) {
            ui::Canvas& canvas = object.AddComponent<ui::Canvas>();
            canvas.SetSortingOrder(node.canvas->sortingOrder);
            if (node.canvas->worldSpace) {
                canvas.SetRenderMode(ui::RenderMode::WorldSpace);
            }
        }
        ui::Image* image = nullptr;
        if (node.image) {
            image = &object.AddComponent<ui::Image>();
            image->SetSprite(node.image->sprite);
            image->SetPreserveAspect(node.image->preserveAspect);
            image->SetColor(node.image->color);
            image->SetRaycastTarget(node.image->raycastTarget);
            if (node.image->filled) {
                image->SetType(ui::ImageType::Filled);
            }
        }
        if (node.text) {
            const TextLook& look = *node.text;
            ui::Text& text = object.AddComponent<ui::Text>();
            if (!look.key.empty()) {
                text.SetText(Ui().texts.at(look.key));
            }
            text.SetFontSize(look.fontSize);
            text.SetMinFontSize(look.minFontSize);
            text.SetAlignment(look.alignment);
            text.SetColor(look.color);
            text.SetRaycastTarget(look.raycastTarget);
            text.SetHorizontalOverflow(look.wrap ? ui::HorizontalWrapMode::Wrap
                                                 : ui::HorizontalWrapMode::Overflow);
        }
        if (node.button) {
            ui::Button& button = object.AddComponent<ui::Button>();
            if (image != nullptr) {
                button.SetTargetGraphic(*image);
            }
            button.SetNavigable(node.button->navigable);
            button.SetColors(node.button->states);
            if (!node.button->onClick.empty()) {
                m_actions.emplace_back(node.button->onClick, button);
            }
        }
        ui::Slider* slider = nullptr;
        if (node.slider) {
            slider = &object.AddComponent<ui::Slider>();
            if (image != nullptr) {
                slider->SetTargetGraphic(*image);
            }
            slider->SetMinValue(node.slider->min);
            slider->SetMaxValue(node.slider->max);
            slider->SetInteractable(node.slider->interactable);
            slider->SetNavigable(node.slider->navigable);
        }
        ui::InputField* field = nullptr;
        if (node.inputField) {
            field = &object.AddComponent<ui::InputField>();
        }
        Children(node, object);
        const auto child = [&object](const std::string& name) {
            engine::Transform* found = object.transform().Find(name);
            KESTROVA_ASSERT(found != nullptr, "a checked child is missing");
            return &found->gameObject();
        };
        if (slider != nullptr) {
            if (!node.slider->fill.empty()) {
                slider->SetFillRect(ui::RequireRect(*child(node.slider->fill)));
            }
            if (!node.slider->handle.empty()) {
                slider->SetHandleRect(ui::RequireRect(*child(node.slider->handle)));
            }
        }
        if (field != nullptr) {
            field->textComponent = child(node.inputField->text)->GetComponent<ui::Text>();
        }
        if (!node.active) {
            object.SetActive(false);
        }
    }

    const ScreenFile& m_file;
    const ScreenCounts& m_counts;
    std::map<std::string, std::vector<engine::GameObject*>, std::less<>>& m_elements;
    std::vector<std::pair<std::string, engine::Ref<ui::Button>>>& m_actions;
};

engine::GameObject* Unique(engine::Transform& within, std::string_view name, bool self) {
    engine::GameObject* found = nullptr;
    int matches = 0;
    const auto visit = [&](auto& visitSelf, engine::Transform& t, bool include) -> void {
        if (include && t.gameObject().name() == name) {
            found = &t.gameObject();
            ++matches;
        }
        for (std::size_t i = 0; i < t.childCount(); ++i) {
            visitSelf(visitSelf, t.GetChild(i), true);
        }
    };
    visit(visit, within, self);
    return matches == 1 ? found : nullptr;
}

engine::GameObject& Resolve(engine::GameObject& from, std::string_view path, bool self) {
    engine::GameObject* at = &from;
    bool first = self;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        at = Unique(at->transform(), path.substr(start, slash - start), first);
        KESTROVA_ASSERT(at != nullptr, "a declared screen part is not there once");
        if (slash == std::string_view::npos) {
            return *at;
        }
        first = false;
        start = slash + 1;
    }
}

}  // namespace

engine::GameObject& BuiltScreen::Find(std::string_view path) const {
    KESTROVA_ASSERT(m_contract->Declares(path),
                    "a screen part the screen's contract does not declare");
    return Resolve(*m_root, path, true);
}

const std::vector<engine::GameObject*>& BuiltScreen::Elements(std::string_view node) const {
    KESTROVA_ASSERT(m_contract->Declares(node),
                    "a screen part the screen's contract does not declare");
    static const std::vector<engine::GameObject*> none;
    const auto found = m_elements.find(node);
    return found != m_elements.end() ? found->second : none;
}

engine::GameObject& BuiltScreen::FindIn(std::string_view node, engine::GameObject& element,
                                        std::string_view path) const {
    KESTROVA_ASSERT(m_contract->Declares(std::string(node) + "/" + std::string(path)),
                    "a screen part the screen's contract does not declare");
    return Resolve(element, path, false);
}

std::vector<ui::Button*> BuiltScreen::ButtonsFor(std::string_view action) const {
    KESTROVA_ASSERT(m_contract->Answers(action),
                    "an action the screen's contract does not declare");
    std::vector<ui::Button*> buttons;
    for (const auto& [name, button] : m_actions) {
        if (name == action && button) {
            buttons.push_back(button.get());
        }
    }
    return buttons;
}

BuiltScreen BuildScreen(std::string_view screen, ScreenPlace place, const ScreenCounts& counts) {
    const ScreenFile& file = ScreenOf(screen);
    BuiltScreen built;
    built.m_contract = &ContractOf(screen);
    Builder builder(file, counts, built.m_elements, built.m_actions);
    built.m_root = engine::Ref<engine::GameObject>(builder.Root(place));
    return built;
}

}  // namespace content
